#pragma once
// Checking the rows of a CSV of courses before any reaches the course file: each row
// must be a course that the add and the rating correction could have stored.

#include <string>
#include <string_view>
#include <vector>

#include "course/course_record.h"
#include "course/rating_limits.h"
#include "data/course_table.h"

namespace data {

struct Refusal {
  int line;
  std::string reason;
  bool operator==(const Refusal&) const = default;
};

struct ImportPlan {
  std::vector<course::CourseRecord> courses;  // the courses of the rows, in row order
  std::vector<Refusal> refusals;              // the first reason of each refused row
};

struct ImportRules {
  course::RatingLimits limits;
  std::string today;  // "mm-dd-yyyy", the date of a row that gives none
};

// The courses of `csv` to add after those of `existing`. Nothing may be written unless
// the plan has no refusal.
ImportPlan PlanImport(std::string_view csv, const CourseFileContent& existing, const ImportRules& rules);

}  // namespace data
