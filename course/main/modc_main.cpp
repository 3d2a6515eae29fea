// MODC, the course database program of the TEEWISE suite.

#include "course/program_start.h"
#include "platform/command_line.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
  if (auto answered = platform::AnswerCommandLine("MODC", "The course database of the TEEWISE golf club office suite.",
                                                  argc, argv)) {
    return *answered;
  }
  return platform::RunProgram("MODC", [](platform::Platform& machine) {
    course::CourseProgram program(machine);
    return course::ProgramStart(program);
  });
}
