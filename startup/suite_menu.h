#pragma once
// The suite menu, from which the player, manager and course programs are started.

#include "startup/startup_program.h"

namespace startup {

// Draws the menu and runs it until another program takes over (or a hot key does).
// Safe to enter from any state and any number of times.
[[noreturn]] void SuiteMenu(StartupProgram& program);

}  // namespace startup
