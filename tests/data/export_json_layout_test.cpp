// The JSON export, written a part at a time, laid out byte for byte as the JSON library
// lays out the same courses built as one document and dumped with an indent of two:
// no courses at all, names holding every byte of code page 437 (quotes, backslashes
// and the glyphs of the control codes among them), the numbers of a damaged record.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "course/course_program.h"
#include "data/export_courses.h"
#include "tests/robustness/robustness_fixture.h"

namespace data_test {
namespace {

nlohmann::ordered_json NumberOrNull(std::string_view text) {
  if (text.starts_with('%')) text.remove_prefix(1);
  const std::string number(text);
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value)) return nullptr;
  return value;
}

// The courses as one document of the JSON library.
std::string LibraryDump(const data::CourseFileContent& content) {
  auto courses = nlohmann::ordered_json::array();
  for (std::size_t at : data::IdentifierOrder(content.records)) {
    const auto& record = content.records[at];
    const auto columns = data::CourseColumns(record);
    nlohmann::ordered_json course;
    for (std::size_t column : {data::kId, data::kName, data::kLocation, data::kDate, data::kMark}) {
      course[data::kColumns[column]] = columns[column];
    }
    course["tee count"] = record.TeeCount;
    course["last correction"] = NumberOrNull(columns[data::kLastCorrection]);
    nlohmann::ordered_json ratings;
    for (std::size_t k = 0; k < course::kRatingCount; ++k) {
      ratings[data::kColumns[data::kFirstRatingColumn + k]] = NumberOrNull(columns[data::kFirstRatingColumn + k]);
    }
    course["ratings"] = ratings;
    courses.push_back(course);
  }
  nlohmann::ordered_json document;
  document["courses"] = courses;
  return document.dump(2) + "\n";
}

data::CourseFileContent Content(const std::vector<course::CourseRecord>& records) {
  data::CourseFileContent content;
  content.present = true;
  content.records = records;
  return content;
}

// Every byte of code page 437 in a name, 34 at a time, and numbers past the card's.
std::vector<course::CourseRecord> EveryByte() {
  std::vector<course::CourseRecord> records;
  for (int first = 1; first < 256; first += 34) {
    std::string name;
    for (int byte = first; byte < first + 34 && byte < 256; ++byte) name += static_cast<char>(byte);
    const std::string id = std::to_string(first);
    course::CourseRecord record = robustness_test::Course(id, name, first % 2 == 1);
    course::LSet(record.CourseLocation, course::kLocationWidth, std::string("\\\"\t\x7F") + name.substr(0, 10));
    record.Ratings = {std::numeric_limits<float>::quiet_NaN(), 1.0e10f, -0.0f, 123456.7f, 64.25f, 1.0e-20f};
    record.LastCorrection = static_cast<float>(first) / 3.0f;
    record.TeeCount = static_cast<std::int16_t>(first % 7);
    records.push_back(record);
  }
  return records;
}

TEST(ExportJson, IsLaidOutAsTheJsonLibraryLaysOutTheSameDocument) {
  struct Case {
    const char* name = "";
    data::CourseFileContent content;
  };
  const Case cases[] = {
      {"no courses", Content({})},
      {"one course", Content({robustness_test::Course("7", "SEVEN")})},
      {"every byte", Content(EveryByte())},
  };
  for (const Case& c : cases) EXPECT_EQ(data::ExportJson(c.content), LibraryDump(c.content)) << c.name;
}

TEST(ExportJson, IsHandedOnInPartsThatMakeTheWholeText) {
  std::vector<course::CourseRecord> records;
  for (int i = 0; i < 2000; ++i) records.push_back(robustness_test::Course(std::to_string(i), "COURSE"));
  const auto content = Content(records);
  struct Case {
    const char* name;
    void (*write)(const data::CourseFileContent&, const data::TextWriter&);
  };
  for (const Case& c : {Case{"JSON", data::WriteJson}, Case{"CSV", data::WriteCsv}}) {
    std::vector<std::string> parts;
    c.write(content, [&parts](std::string_view part) { parts.emplace_back(part); });
    EXPECT_GT(parts.size(), 1u) << c.name;
    std::string whole;
    for (const auto& part : parts) {
      EXPECT_LE(part.size(), std::size_t{80} << 10) << c.name;
      whole += part;
    }
    if (c.write == data::WriteJson) {
      EXPECT_EQ(whole, LibraryDump(content));
    } else {
      const std::string last = "999,COURSE,\"BEAUFORT, SC\",12-22-2026,,6,0,68.8,70.1,71.4,72.0,73.3,74.6\r\n";
      EXPECT_EQ(whole.substr(whole.size() - last.size()), last);
    }
  }
}

}  // namespace
}  // namespace data_test
