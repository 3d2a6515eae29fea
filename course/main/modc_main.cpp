// MODC, the course database program of the TEEWISE suite.

#include "course/program_start.h"
#include "platform/command_line.h"
#include "platform/terminal/terminal_session.h"

int main(int argc, char** argv) {
  if (auto answered = platform::AnswerCommandLine("MODC", "The course database of the TEEWISE golf club office suite.",
                                                  argc, argv)) {
    return *answered;
  }
  return platform::terminal::RunOnTerminal("MODC", [](platform::Platform& machine) {
    course::CourseProgram program(machine);
    return course::ProgramStart(program);
  });
}
