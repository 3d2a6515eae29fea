#pragma once
// The two screens of the setup dialogue that take no entry of their own: the help box
// beside a field, and the review of everything collected.

#include "startup/startup_program.h"

namespace startup {

// Draws the help box of `topic` and returns at once; the box stays until something is
// drawn over it. Leaves the colours 11 on 1.
void ShowSetupHelp(StartupProgram& program, int topic);

// Shows the settings and asks whether they are correct: true when accepted (Y or
// Enter), which writes them before the pause that follows; false when rejected, with
// the screen cleared to black for a new pass. A write that fails shows its error and
// the review again.
bool ReviewSettings(StartupProgram& program);

}  // namespace startup
