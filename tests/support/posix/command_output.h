#pragma once
// Runs an outside program (a tool the tests trust, such as an XML parser) and gives
// what it wrote.

#include <string>
#include <vector>

namespace test_support {

struct CommandOutput {
  int status = -1;     // the exit code, or -1 when the program did not exit by itself
  std::string output;  // its standard output and standard error together
};

// Runs `command` (the program, looked up on PATH, then its arguments) and waits for it.
CommandOutput RunCommand(const std::vector<std::string>& command);

}  // namespace test_support
