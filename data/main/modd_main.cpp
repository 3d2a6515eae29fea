// MODD, the data command of the TEEWISE suite: the club's courses in and out, a check of
// the club folder, and backups and their restore.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "archive/machine_backups.h"
#include "data/data_command.h"
#include "platform/command_program.h"
#include "platform/failure.h"

int main(int argc, char** argv) {
  // The version is told before the machine and its streams are made, as the other
  // programs tell it, so that asking for it costs no more than their start.
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    const std::string version = data::VersionText();
    if (std::fwrite(version.data(), 1, version.size(), stdout) != version.size() || std::fflush(stdout) != 0) {
      std::fputs("MODD: standard output could not be written\n", stderr);
      return pc::error::kDeviceIoError;
    }
    return 0;
  }
  return platform::RunCommandProgram(
      "MODD", argc, argv, [](platform::CommandMachine& machine, const std::vector<std::string>& arguments) {
        data::DataMachine data{machine.files, machine.clock, ".", machine.out, machine.err, archives::MachineBackups()};
        return data::RunDataCommand(data, arguments);
      });
}
