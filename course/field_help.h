#pragma once
// The help box under a course field: its maximum length and an example entry.

#include "course/course_program.h"

namespace course {

// Draws the help box of `topic` and returns at once; leaves the colours 11 on 1.
void ShowHelp(CourseProgram& program, int topic);

}  // namespace course
