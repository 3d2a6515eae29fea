// MODD, the data command of the TEEWISE suite: the club's courses in and out, a check of
// the club folder, and backups and their restore.

#include <iostream>
#include <string>
#include <vector>

#include "data/data_command.h"
#include "platform/archive/tar_archive.h"
#include "platform/failure.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_local_time.h"
#include "platform/system_clock.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    platform::PosixFileSystem files(".");
    platform::SystemClock clock{platform::posix::LocalNow};
    data::DataMachine machine{files, clock, ".", std::cout, std::cerr, platform::TarGzFormat()};
    const int code = data::RunDataCommand(machine, arguments);
    std::cout.flush();
    // Output that never reached its reader (a full disk under a redirection) is a failure.
    if (!std::cout) {
      std::cerr << "MODD: standard output could not be written\n";
      return code == 0 ? platform::error::kDeviceIoError : code;
    }
    return code;
  } catch (const platform::Failure& failure) {
    std::cerr << "MODD: " << failure.what() << "\n";
    return failure.number();
  }
}
