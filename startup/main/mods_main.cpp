// MODS, the start-up and setup program of the TEEWISE suite.

#include "platform/command_line.h"
#include "platform/run_program.h"
#include "startup/program_start.h"

int main(int argc, char** argv) {
  if (auto answered = platform::AnswerCommandLine(
          "MODS", "The start-up and setup program of the TEEWISE golf club office suite.", argc, argv)) {
    return *answered;
  }
  return platform::RunProgram("MODS", [](platform::Platform& machine) {
    startup::StartupProgram program(machine);
    return startup::ProgramStart(program);
  });
}
