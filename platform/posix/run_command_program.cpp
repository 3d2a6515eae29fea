#include <unistd.h>

#include <memory>
#include <ostream>

#include "platform/command_program.h"
#include "platform/posix/descriptor_output.h"
#include "platform/posix/files.h"
#include "platform/posix/local_time.h"
#include "platform/system_clock.h"

namespace platform {

int RunCommandProgram(const char* name, int argc, char** argv, const CommandProgram& program) {
  // The arguments are the bytes the shell gave, UTF-8 in every locale the suite runs in.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Standard error is written as it comes, and what standard output holds goes before
  // it, so that the two read in their order where they go to one place.
  const auto out_buffer = std::make_unique<posix::DescriptorOutput>(STDOUT_FILENO);
  const auto err_buffer = std::make_unique<posix::DescriptorOutput>(STDERR_FILENO);
  std::ostream out(out_buffer.get());
  std::ostream err(err_buffer.get());
  err.setf(std::ios::unitbuf);
  err.tie(&out);
  try {
    posix::PosixFileSystem files(".");
    SystemClock clock{posix::LocalNow};
    CommandMachine machine{files, clock, out, err};
    return RunOnMachine(name, machine, arguments, program);
  } catch (const Failure& failure) {
    err << name << ": " << failure.what() << "\n";
    return failure.number();
  }
}

}  // namespace platform
