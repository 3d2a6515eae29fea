#pragma once
// The suite menu, from which the player, manager and course programs are started.

#include "kit/kit.h"
#include "startup/startup_program.h"

namespace startup {

inline constexpr kit::HotText kSuiteMenuHot[] = {{3, "P"}, {18, "M"}, {34, "C"}};
inline constexpr kit::MenuBar kSuiteMenuBar{" layer Module   anager Module   ourse Module", kSuiteMenuHot};

// Draws the menu and runs it until another program takes over (or a hot key does).
// Safe to enter from any state and any number of times.
[[noreturn]] void SuiteMenu(StartupProgram& program);

}  // namespace startup
