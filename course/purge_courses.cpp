// Placeholder until the operation lands: it returns to the menus at once.
#include "course/purge_courses.h"

namespace course {

void PurgeCourses(CourseProgram&) {}

}  // namespace course
