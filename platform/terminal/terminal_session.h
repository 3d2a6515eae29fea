#pragma once
// What `main` of each program does: takes the terminal, builds the real services,
// runs the program, and gives the terminal back however the program ends.

#include <string_view>

#include "platform/run_program.h"

namespace platform::terminal {

using platform::ProgramEntry;

// Runs `program` on this machine and returns the process exit code: the program's own;
// 1 when there is no terminal to run in (said on stderr); 2 when a failure escapes the
// program, reported on stderr in one line naming `name` after the terminal is restored.
int RunOnTerminal(std::string_view name, const ProgramEntry& program);

}  // namespace platform::terminal
