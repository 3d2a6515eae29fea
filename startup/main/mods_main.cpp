// MODS, the start-up and setup program of the TEEWISE suite.

#include "platform/command_line.h"
#include "platform/terminal/terminal_session.h"
#include "startup/program_start.h"

int main(int argc, char** argv) {
  if (auto answered = platform::AnswerCommandLine(
          "MODS", "The start-up and setup program of the TEEWISE golf club office suite.", argc, argv)) {
    return *answered;
  }
  return platform::terminal::RunOnTerminal("MODS", [](platform::Platform& machine) {
    startup::StartupProgram program(machine);
    return startup::ProgramStart(program);
  });
}
