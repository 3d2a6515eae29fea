#include <iostream>

#include "platform/command_program.h"
#include "platform/posix/files.h"
#include "platform/posix/local_time.h"
#include "platform/system_clock.h"

namespace platform {

int RunCommandProgram(const char* name, int argc, char** argv, const CommandProgram& program) {
  // The arguments are the bytes the shell gave, UTF-8 in every locale the suite runs in.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    posix::PosixFileSystem files(".");
    SystemClock clock{posix::LocalNow};
    CommandMachine machine{files, clock, std::cout, std::cerr};
    return RunOnMachine(name, machine, arguments, program);
  } catch (const Failure& failure) {
    std::cerr << name << ": " << failure.what() << "\n";
    return failure.number();
  }
}

}  // namespace platform
