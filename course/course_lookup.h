#pragma once
// The first step of changing a course or correcting its ratings: the title bar, the
// window asking for the course identifier, the plain line input, and the search.

#include <string_view>

#include "course/course_program.h"

namespace course {

enum class Lookup {
  kNoIdentifier,  // Enter alone: message 2 was shown; the operation ends
  kNotFound,      // message 3 was shown; the question comes again
  kFound,         // the course is in CourseBuffer, FoundPosition its index entry
};

Lookup AskForCourse(CourseProgram& program, std::string_view title, const kit::MenuBar& menu);

}  // namespace course
