#pragma once
// Outside programs the virtual printer runs on POSIX systems: lp and lpstat of CUPS.

#include <optional>
#include <string>
#include <vector>

namespace lptpdf {

// A program run to its end, with what it wrote on standard output and error.
struct Finished {
  bool succeeded = false;  // it exited with 0
  std::string output;
};

// Runs `arguments` (the program, looked up on PATH, then its arguments) in a process
// group of its own with no signals held back, so that the Ctrl+C meant for the printer
// does not cut it short. Throws std::runtime_error when it cannot be started.
Finished RunProgram(const std::vector<std::string>& arguments);

// The program `name` where PATH finds it; none when it is not installed.
std::optional<std::string> FindOnPath(const std::string& name);

// The first line of a program's words, "no reason given" for none.
std::string FirstLine(const std::string& text);

}  // namespace lptpdf
