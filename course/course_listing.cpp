// Placeholder until the operation lands: it returns to the menus at once.
#include "course/course_listing.h"

namespace course {

void PrintCourseListing(CourseProgram&) {}

}  // namespace course
