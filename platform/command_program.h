#pragma once
// A program of the suite that works from the command line alone (the data command): the
// machine's real files of the current folder and its clock, the arguments as UTF-8
// whatever form the system hands them in, and standard output and error that the user
// reads as they were written.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"

namespace platform {

struct CommandMachine {
  FileSystem& files;  // of the current folder
  Clock& clock;
  std::ostream& out;
  std::ostream& err;
};

// Runs a program over `arguments` (without the program's name) and gives its exit code.
using CommandProgram = std::function<int(CommandMachine& machine, const std::vector<std::string>& arguments)>;

// Builds the real machine, runs `program` and gives its exit code: a Failure that
// escapes it is told on standard error after `name` and ends it with its number, and
// output that never reached its reader (a full disk under a redirection) is error 57.
int RunCommandProgram(const char* name, int argc, char** argv, const CommandProgram& program);

// The part of it that is the same on every machine, once the machine is built.
int RunOnMachine(const char* name, CommandMachine& machine, const std::vector<std::string>& arguments,
                 const CommandProgram& program);

}  // namespace platform
