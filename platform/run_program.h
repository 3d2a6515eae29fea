#pragma once
// What `main` of each program does, whatever machine it runs on: takes the screen and
// keyboard (a terminal, or a Windows console), builds the real services, runs the
// program, and gives the screen back however the program ends. The build links the one
// backend of the machine the programs are built for.

#include <functional>
#include <string_view>

#include "platform/platform.h"

namespace platform {

using ProgramEntry = std::function<int(Platform&)>;

// Runs `program` and returns the process exit code: the program's own; 1 when there is
// no screen to run on (said on stderr); 2 when a failure escapes the program, reported
// on stderr in one line naming `name` after the screen is restored.
int RunProgram(std::string_view name, const ProgramEntry& program);

}  // namespace platform
