#include "data/export_courses.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "data/csv.h"
#include "data/formula_cells.h"

namespace data {

namespace {

// A number column as a JSON number, as the card rounds it; null for a damaged record's
// value that is no number (NaN, an infinity), which `MODD check` names by its record.
// A rating too wide for the card ("%100.0") is still its number.
nlohmann::ordered_json NumberOrNull(std::string_view text) {
  if (text.starts_with('%')) text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value)) return value;
  return nullptr;
}

// The texts of a course's columns as cells that no spreadsheet runs as a formula.
std::vector<std::string> SafeCells(std::vector<std::string> columns) {
  for (std::size_t column : {kId, kName, kLocation, kDate, kMark}) columns[column] = FormulaSafe(columns[column]);
  return columns;
}

}  // namespace

std::string ExportCsv(const CourseFileContent& content) {
  std::string csv = CsvLine(std::vector<std::string>(kColumns.begin(), kColumns.end()));
  for (std::size_t at : IdentifierOrder(content.records)) csv += CsvLine(SafeCells(CourseColumns(content.records[at])));
  return csv;
}

std::string ExportJson(const CourseFileContent& content) {
  auto courses = nlohmann::ordered_json::array();
  for (std::size_t at : IdentifierOrder(content.records)) {
    const auto& record = content.records[at];
    const auto columns = CourseColumns(record);
    nlohmann::ordered_json course;
    course["identifier"] = columns[kId];
    course["name"] = columns[kName];
    course["location"] = columns[kLocation];
    course["date"] = columns[kDate];
    course["deletion mark"] = columns[kMark];
    course["tee count"] = record.TeeCount;
    course["last correction"] = NumberOrNull(columns[kLastCorrection]);
    nlohmann::ordered_json ratings;
    for (std::size_t k = 0; k < course::kRatingCount; ++k) {
      ratings[kColumns[kFirstRatingColumn + k]] = NumberOrNull(columns[kFirstRatingColumn + k]);
    }
    course["ratings"] = ratings;
    courses.push_back(course);
  }
  nlohmann::ordered_json document;
  document["courses"] = courses;
  // Texts stay UTF-8 as they are; a byte that is none would be a fault of ours.
  return document.dump(2) + "\n";
}

}  // namespace data
