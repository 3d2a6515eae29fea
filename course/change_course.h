/*
 * Changes fields of one looked-up course, writing them only on S.
 */
#pragma once

#include "course/course_program.h"

namespace course {

void ChangeCourse(CourseProgram& program);

}  // namespace course
