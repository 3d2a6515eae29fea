#pragma once
// Checking the rows of a CSV of courses before any reaches the course file: each row
// must be a course that the add and the rating correction could have stored, or, in an
// update, a change they could have made.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <set>
#include "course/course_record.h"
#include "course/rating_limits.h"
#include "data/course_row.h"

#include "data/course_table.h"
#include "data/csv_table.h"
#include "data/refusal.h"
#include "data/text_encoding.h"

namespace data {

// A stored course that a row changes.
struct CourseChange {
  std::size_t record;  // its place in the course file, from 0
  std::string id;      // its identifier, without the trailing blanks
  CourseUpdate update;
};

struct ImportPlan {
  std::vector<course::CourseRecord> courses;  // the new courses, in row order
  std::vector<CourseChange> changes;          // the changed courses, in row order
  std::vector<Refusal> refusals;              // the first reason of each refused row
};

struct ImportRules {
  course::RatingLimits limits;
  std::string today;  // "mm-dd-yyyy", the date of a new course's row that gives none
  Encoding encoding = Encoding::kUtf8;
  bool update = false;  // whether a row of a stored identifier changes that course
  // Identifiers of new courses that differ from stored ones by leading zeros alone,
  // which are else taken for identifiers a spreadsheet stripped of their zeros.
  std::set<std::string> new_ids;
};

// The courses of the table `read` to add after those of `existing`, and the changes to
// make to them; its refusals come first. Nothing may be written unless the plan has no
// refusal.
ImportPlan PlanImport(const TableRead& read, const CourseFileContent& existing, const ImportRules& rules);

// The course file's bytes after the plan: each changed course in its own record, every
// other byte of it as it was, and the new courses after the last record. A trailing
// piece that is no record is dropped, as the add would overwrite it.
std::string PlannedBytes(const CourseFileContent& existing, const ImportPlan& plan);

}  // namespace data
