#pragma once
// The steps of the setup dialogue that choose hardware from fixed lists: the display,
// the printer model and whether the printer is connected, with the tables that turn a
// choice into its stored name and flags.

#include <string>

#include "startup/startup_program.h"

namespace startup {

// Step 1: the display type and its flags.
void DisplayStep(StartupProgram& program);
// Step 7: the printer model letter.
void PrinterStep(StartupProgram& program);
// Step 8: whether the printer is connected and turned on.
void PrinterStatusStep(StartupProgram& program);

// Set the stored names from the choices; a choice outside the table leaves its name.
void VideoNameOf(StartupProgram& program);
void PrinterNameOf(StartupProgram& program);

// Line `k` (1 to 13) of the printer list: the k-th and the (13 + k)-th model.
std::string PrinterListLine(int k);

}  // namespace startup
