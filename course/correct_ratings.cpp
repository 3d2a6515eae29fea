// Placeholder until the operation lands: it returns to the menus at once.
#include "course/correct_ratings.h"

namespace course {

void CorrectRatings(CourseProgram&) {}

}  // namespace course
