#pragma once

#include "course/course_program.h"

namespace course {

void BrowseCourses(CourseProgram& program);

}  // namespace course
