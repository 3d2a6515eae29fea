#pragma once
// The setup dialogue of a new installation: ten steps on one screen, each a small
// window over the windows of the steps before, then the review.

#include <string_view>

#include "startup/startup_program.h"

namespace startup {

// Fills the settings step by step and returns once the user has accepted them on the
// review screen and they are written; a rejection runs every step again from the
// first, a write that fails shows its error and the review again.
void SetupDialogue(StartupProgram& program);

// Whether a course rating lies strictly between the limits for `course_length`,
// compared as texts byte by byte (the way the suite has always compared them).
bool RatingWithinLimits(std::string_view course_length, std::string_view rating);

}  // namespace startup
