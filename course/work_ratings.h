#pragma once
// The six ratings under work, copied from a course and back.

#include "course/course_program.h"

namespace course {

void LoadWorkRatings(CourseProgram& program, const CourseRecord& record);
void StoreWorkRatings(const CourseProgram& program, CourseRecord& record);

}  // namespace course
