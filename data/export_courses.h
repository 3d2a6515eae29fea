#pragma once
// The courses of the course file in identifier order, as CSV with a header row (its
// text cells safe from being run as formulas) or as JSON. Each is written a part at a
// time, a course after another, so that the export of the largest course file holds no
// more than a part of its text at once.

#include <functional>
#include <string>
#include <string_view>

#include "data/course_table.h"

namespace data {

// Takes the next part of an export's text.
using TextWriter = std::function<void(std::string_view part)>;

void WriteCsv(const CourseFileContent& content, const TextWriter& write);
void WriteJson(const CourseFileContent& content, const TextWriter& write);

// The whole text of either.
std::string ExportCsv(const CourseFileContent& content);
std::string ExportJson(const CourseFileContent& content);

}  // namespace data
