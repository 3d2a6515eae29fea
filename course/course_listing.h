/*
 * Asks for the print mode, then sends the indexed courses to the printer.
 */
#pragma once

#include "course/course_program.h"

namespace course {

void PrintCourseListing(CourseProgram& program);

}  // namespace course
