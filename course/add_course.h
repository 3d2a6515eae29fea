/*
 * Declares one operation that works on the caller's program state.
 */
#pragma once

#include "course/course_program.h"

namespace course {

void AddCourse(CourseProgram& program);

}  // namespace course
