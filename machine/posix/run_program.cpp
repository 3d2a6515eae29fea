/*
 * Passes the program and its name straight on to the terminal session.
 */
#include "platform/run_program.h"

#include "platform/terminal/terminal_session.h"

namespace platform {

int RunProgram(std::string_view name, const ProgramEntry& program) { return terminal::RunOnTerminal(name, program); }

}  // namespace platform
