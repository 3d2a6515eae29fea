// Placeholder until the operation lands: it returns to the menus at once.
#include "course/browse_courses.h"

namespace course {

void BrowseCourses(CourseProgram&) {}

}  // namespace course
