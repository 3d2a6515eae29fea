#pragma once
// The courses of the course file in identifier order as a spreadsheet's own file
// (.xlsx or .ods): one sheet with a header row; the identifier, the texts and the date
// as text cells, so that no spreadsheet makes a number, a date or a formula of them
// (0042 stays 0042); the ratings and the last correction as numbers shown with one
// decimal, the tee count as a whole number.

#include <string>

#include "data/course_table.h"
#include "data/sheet/sheet.h"

namespace data {

sheet::SheetOut CourseSheet(const CourseFileContent& content);

std::string ExportXlsx(const CourseFileContent& content);
std::string ExportOds(const CourseFileContent& content);

}  // namespace data
