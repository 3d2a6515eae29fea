/*
 * Turns the course records into one in-memory sheet and hands it to the writer of either
 * spreadsheet format. Both exports go through CourseSheet, so they hold the same cells. Number
 * cells are formed from the records' own floats; the text cells and the tee count come from
 * CourseColumns.
 */
#include "data/export_sheet.h"

#include <charconv>
#include <cmath>

#include "data/sheet/ods_writer.h"
#include "data/sheet/xlsx_writer.h"

namespace data {

namespace {

// A value as a number cell; one that is no finite number (a damaged record's) as the
// text the CSV export writes for it.
sheet::CellOut NumberCell(float value, const std::string& exported, sheet::Shown shown) {
  if (!std::isfinite(value)) return {false, exported, shown};
  char text[32];
  // With no precision given, to_chars picks the fewest digits that read back as the same float:
  // 71.3f gives "71.3", where widening it to a double first would give 71.30000305175781.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return {true, std::string(text, written.ptr), shown};
}

// Wide enough for the header and for the longest value the field holds.
double WidthOf(std::size_t column) {
  const auto title = static_cast<double>(std::string_view(kColumns[column]).size());
  std::size_t value = 6;
  switch (column) {
    case kId: value = course::kIdWidth; break;
    case kName: value = course::kNameWidth; break;
    case kLocation: value = course::kLocationWidth; break;
    case kDate: value = course::kDateWidth; break;
    default: break;
  }
  // A number column counts as 6 wide: under a title of 4 characters it becomes 8, under one of 9
  // it becomes 11.
  return std::max(title, static_cast<double>(value)) + 2;
}

}  // namespace

sheet::SheetOut CourseSheet(const CourseFileContent& content) {
  sheet::SheetOut out;
  out.name = "Courses";
  for (std::size_t column = 0; column < kColumns.size(); ++column)
    out.columns.push_back({kColumns[column], WidthOf(column)});
  for (std::size_t at : IdentifierOrder(content.records)) {
    const course::CourseRecord& record = content.records[at];
    const std::vector<std::string> columns = CourseColumns(record);
    std::vector<sheet::CellOut> row;
    // Cells carry no column name and belong to a column by position alone, so the order of these
    // pushes has to stay that of kColumns.
    for (std::size_t column : {kId, kName, kLocation, kDate, kMark}) row.push_back({false, columns[column], {}});
    row.push_back({true, columns[kTeeCount], sheet::Shown::kWhole});
    row.push_back(NumberCell(record.LastCorrection, columns[kLastCorrection], sheet::Shown::kOneDecimal));
    for (std::size_t k = 0; k < course::kRatingCount; ++k) {
      row.push_back(NumberCell(record.Ratings[k], columns[kFirstRatingColumn + k], sheet::Shown::kOneDecimal));
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

std::string ExportXlsx(const CourseFileContent& content) { return sheet::XlsxBytes(CourseSheet(content)); }
std::string ExportOds(const CourseFileContent& content) { return sheet::OdsBytes(CourseSheet(content)); }

}  // namespace data
