#include "data/export_courses.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/csv.h"

namespace data {

namespace {

// A number column as a JSON number when it is a plain number, else as the text the
// card shows for it (a damaged record's NaN, or a rating too wide for the card).
nlohmann::ordered_json NumberOrText(const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value)) return value;
  return text;
}

}  // namespace

std::string ExportCsv(const CourseFileContent& content) {
  std::string csv = CsvLine(std::vector<std::string>(kColumns.begin(), kColumns.end()));
  for (std::size_t at : IdentifierOrder(content.records)) csv += CsvLine(CourseColumns(content.records[at]));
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
    course["last correction"] = NumberOrText(columns[kLastCorrection]);
    nlohmann::ordered_json ratings;
    for (std::size_t k = 0; k < course::kRatingCount; ++k) {
      ratings[kColumns[kFirstRatingColumn + k]] = NumberOrText(columns[kFirstRatingColumn + k]);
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
