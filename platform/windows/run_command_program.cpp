#include <windows.h>

#include <ostream>

#include "platform/command_program.h"
#include "platform/system_clock.h"
#include "platform/windows/console_text_stream.h"
#include "platform/windows/files.h"
#include "platform/windows/local_time.h"

namespace platform {

int RunCommandProgram(const char* name, int /*argc*/, char** /*argv*/, const CommandProgram& program) {
  windows::ConsoleTextBuffer out_text(GetStdHandle(STD_OUTPUT_HANDLE));
  windows::ConsoleTextBuffer err_text(GetStdHandle(STD_ERROR_HANDLE));
  std::ostream out(&out_text);
  std::ostream err(&err_text);
  err.setf(std::ios::unitbuf);  // each message as it comes, as standard error is on Linux
  // The C runtime's argv is in the code page of the system, which cannot hold every name
  // of a folder or a file: the command line is taken as Windows keeps it.
  const std::vector<std::string> arguments = windows::CommandLineArguments();
  try {
    windows::Win32FileSystem files(".");
    SystemClock clock{windows::LocalNow};
    CommandMachine machine{files, clock, out, err};
    return RunOnMachine(name, machine, arguments, program);
  } catch (const Failure& failure) {
    err << name << ": " << failure.what() << "\n";
    return failure.number();
  }
}

}  // namespace platform
