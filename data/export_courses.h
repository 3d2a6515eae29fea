#pragma once
// The courses of the course file in identifier order, as CSV with a header row (its
// text cells safe from being run as formulas) or as JSON.

#include <string>

#include "data/course_table.h"

namespace data {

std::string ExportCsv(const CourseFileContent& content);
std::string ExportJson(const CourseFileContent& content);

}  // namespace data
