#pragma once
// The frame of the course program: its start, the five hot keys, the one error trap
// that catches every numbered failure, and the emergency shut-down of F2.

#include "course/course_program.h"

namespace course {

// The program's entry. Returns the exit code after the shut-down screen; a failure
// whose number the error trap does not handle leaves it as a fatal platform::Failure.
int ProgramStart(CourseProgram& program);

// The failure numbers the error trap shows and recovers from.
bool IsTrappedError(int number);

// Shows the " F L A S H " window with the error number until a key is pressed,
// closing all files.
void ErrorTrap(CourseProgram& program, int number);

// The action of F2: closes all files, shows the shut-down screen until a key (any key,
// trapped or not) and gives the exit code.
int EmergencyShutdown(CourseProgram& program);

}  // namespace course
