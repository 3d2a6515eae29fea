/*
 * Corrects one rating of a looked-up course; S saves it.
 */
#pragma once

#include "course/course_program.h"

namespace course {

void CorrectRatings(CourseProgram& program);

}  // namespace course
