#pragma once
// The " F L A S H " window that reports a failure by its number until a key is
// pressed. The course program's error trap shows it for every handled failure; the
// start-up program shows the same window when a program of the suite cannot be
// started, so that both programs answer a missing module alike.

#include "kit/kit.h"

namespace kit {

// Redraws the window on every pass of its wait (so it stays over whatever was
// showing), closing all files each time, until a key is pressed; the key is taken.
void ShowFailureReport(Kit& kit, int number);

}  // namespace kit
