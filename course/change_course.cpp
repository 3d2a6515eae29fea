// Placeholder until the operation lands: it returns to the menus at once.
#include "course/change_course.h"

namespace course {

void ChangeCourse(CourseProgram&) {}

}  // namespace course
