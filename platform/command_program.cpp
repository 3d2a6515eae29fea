/*
 * Turns a program's return value, a Failure or lost output into one exit code.
 */
#include "platform/command_program.h"

#include <ostream>

#include "platform/failure.h"

namespace platform {

int RunOnMachine(const char* name, CommandMachine& machine, const std::vector<std::string>& arguments,
                 const CommandProgram& program) {
  try {
    const int code = program(machine, arguments);
    // Buffered output may fail only here, so the stream is tested after the flush.
    machine.out.flush();
    if (!machine.out) {
      machine.err << name << ": standard output could not be written\n";
      // The program's own nonzero code wins.
      return code == 0 ? pc::error::kDeviceIoError : code;
    }
    return code;
  } catch (const Failure& failure) {
    machine.err << name << ": " << failure.what() << "\n";
    return failure.number();
  }
}

}  // namespace platform
