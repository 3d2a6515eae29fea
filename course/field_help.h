#pragma once
// The help box under a course field: its maximum length and an example entry.

#include "course/course_program.h"

namespace course {

// The fields that have help, by the numbers their topics always had; any other number
// is a topic without help.
enum class HelpTopic { kCourseName = 1, kCourseLocation = 2, kCourseRating = 3, kCourseId = 4, kRecordDate = 6 };

// Draws the help box of `topic` and returns at once; leaves the colours 11 on 1.
void ShowHelp(CourseProgram& program, HelpTopic topic);

}  // namespace course
