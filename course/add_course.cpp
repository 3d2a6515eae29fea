// Placeholder until the operation lands: it returns to the menus at once.
#include "course/add_course.h"

namespace course {

void AddCourse(CourseProgram&) {}

}  // namespace course
