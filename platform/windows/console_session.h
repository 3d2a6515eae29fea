#pragma once
// What `main` of each program does on Windows: takes the console, builds the real
// services, runs the program, and gives the console back however the program ends.

#include <string_view>

#include "platform/run_program.h"
#include "platform/windows/sheets.h"

namespace platform::windows {

// Runs `program` in this process's console; the exit codes are those of RunProgram,
// or the exit code of the suite's program that was started from this one. A listing
// for Windows' default printer is drawn by `pages`.
int RunOnConsole(std::string_view name, const ProgramEntry& program, const PageRenderer& pages);

}  // namespace platform::windows
