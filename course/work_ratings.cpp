/*
 * Assigns the ratings whole, from record to program and back; no other field moves.
 */
#include "course/work_ratings.h"

namespace course {

void LoadWorkRatings(CourseProgram& program, const CourseRecord& record) { program.WorkRatings = record.Ratings; }

void StoreWorkRatings(const CourseProgram& program, CourseRecord& record) { record.Ratings = program.WorkRatings; }

}  // namespace course
