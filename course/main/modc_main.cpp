// MODC, the course database program of the TEEWISE suite.

#include <string>

#include "course/program_start.h"
#include "platform/command_line.h"
#include "platform/run_program.h"
#include "teewise_version.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: MODC\n"
    "The course database of the TEEWISE golf club office suite.\n"
    "Run it in a terminal of at least 80 x 25 from the club's data folder; it takes no\n"
    "options: the installation's choices live in the settings file ITEM.003.\n"
    "Keys everywhere: F2 ends the program, F10 (or Ctrl+C) returns to the menu.\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "See MODC(1).\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string version = "MODC (TEEWISE) " + std::string(teewise::kVersion) + "\n";
  // A result here is the exit status: it is returned before RunProgram is reached, so no
  // CourseProgram is built for such a call.
  if (auto answered = platform::AnswerCommandLine({.help = kHelp, .version = version}, argc, argv)) {
    return *answered;
  }
  // The program's data lives inside the callback, so it is destroyed when ProgramStart returns or
  // throws, while the `machine` it was built on still exists.
  return platform::RunProgram("MODC", [](platform::Platform& machine) {
    course::CourseProgram program(machine);
    return course::ProgramStart(program);
  });
}
