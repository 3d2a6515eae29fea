/*
 * Once D confirms, moves marked courses to the archive and rebuilds the index.
 */
#pragma once

#include "course/course_program.h"

namespace course {

void PurgeCourses(CourseProgram& program);

}  // namespace course
