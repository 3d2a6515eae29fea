#pragma once
// Paging through the courses in identifier order, marking and unmarking them for the
// purge.

#include "course/course_program.h"

namespace course {

// One course card at a time: PgDn and PgUp page round the index, M and U mark and
// unmark, Esc and Q end the browse.
void BrowseCourses(CourseProgram& program);

// Acts on the key last read: M marks the course in `buffer`, U unmarks it, and the
// record of the index entry at FoundPosition is written at once; any other key does
// nothing.
void MarkCourse(CourseProgram& program, CourseRecord& buffer);

}  // namespace course
