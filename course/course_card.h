#pragma once
// The course card: one window with every field of a course that the user edits.

#include "course/course_program.h"

namespace course {

// Draws the card of `record` over rows 8 to 16; leaves the colours 1 on 7.
void ShowCourseCard(CourseProgram& program, const CourseRecord& record);

}  // namespace course
