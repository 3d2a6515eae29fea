// The bytes of an export, CSV and JSON, over a table of ratings: every tenth from 0 to
// 99.9 as MODC stores it when typed, values whose single-precision form hides more
// digits than it shows (64.25, 68.85, and the floats just beside them), the widths past
// the card's, and a damaged record's NaN and infinities. The files beside this test
// were written by the export as it stood before its formatting was made faster; any
// byte that moves fails. TEEWISE_WRITE_GOLDENS=1 writes them anew.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "course/course_program.h"
#include "course/number_text.h"
#include "data/export_courses.h"
#include "tests/robustness/robustness_fixture.h"

namespace data_test {
namespace {

float Typed(const std::string& text) { return course::SinglePrecision(course::NumberValue(text)); }

// The values with hidden digits, and their neighbours one step away either side.
std::vector<float> HiddenDigits() {
  std::vector<float> values;
  for (float value :
       {64.25f,   68.85f, 72.35f, 64.35f, 0.05f, 0.15f,       0.25f,       0.45f,       9.95f,     99.95f, 999.95f,
        9999.95f, 0.125f, 0.375f, 16.0f,  0.5f,  1.0f / 1024, 16777216.0f, 33554432.0f, 123456.7f, 1.0e7f, 1.0e-8f}) {
    values.push_back(value);
    values.push_back(std::nextafter(value, 0.0f));
    values.push_back(std::nextafter(value, 1.0e30f));
    values.push_back(-value);
  }
  const float infinity = std::numeric_limits<float>::infinity();
  for (float value : {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(), infinity, -infinity,
                      std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                      std::numeric_limits<float>::min(), 1234.56f, -123.45f, 99.99f, 1.0e10f}) {
    values.push_back(value);
  }
  return values;
}

// Every value in turn, seven to a course: its six ratings and its last correction.
data::CourseFileContent RatingsTable() {
  std::vector<float> values;
  for (int tenths = 0; tenths < 1000; ++tenths) {
    values.push_back(Typed(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)));
  }
  for (const char* typed : {"64.25", "68.85", "72.35", "0.05", "99.95"}) values.push_back(Typed(typed));
  for (float value : HiddenDigits()) values.push_back(value);
  data::CourseFileContent content;
  content.present = true;
  for (std::size_t at = 0; at < values.size(); at += 7) {
    const std::string id = std::to_string(content.records.size());
    course::CourseRecord record =
        robustness_test::Course(id, "COURSE " + id + (at % 2 == 0 ? " \"OLD\", \x81" : ""), at % 3 == 0);
    for (std::size_t k = 0; k < course::kRatingCount; ++k) {
      record.Ratings[k] = values[std::min(at + k, values.size() - 1)];
    }
    record.LastCorrection = values[std::min(at + course::kRatingCount, values.size() - 1)];
    record.TeeCount = static_cast<std::int16_t>(at / 7 % 7);
    content.records.push_back(record);
  }
  return content;
}

std::string Golden(const std::string& name) {
  std::ifstream file(std::string(TEEWISE_EXPORT_GOLDEN_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Expect(const std::string& name, const std::string& exported) {
  if (std::getenv("TEEWISE_WRITE_GOLDENS") != nullptr) {
    std::ofstream(std::string(TEEWISE_EXPORT_GOLDEN_DIR) + "/" + name, std::ios::binary) << exported;
    return;
  }
  const std::string golden = Golden(name);
  ASSERT_FALSE(golden.empty()) << name;
  // The first byte that differs and its line, so that a change is found at once.
  std::size_t at = 0;
  while (at < golden.size() && at < exported.size() && golden[at] == exported[at]) ++at;
  EXPECT_EQ(at, std::max(golden.size(), exported.size()))
      << name << " differs at byte " << at << ": golden \"" << golden.substr(golden.rfind('\n', at) + 1, 80)
      << "\", exported \"" << exported.substr(exported.rfind('\n', at) + 1, 80) << "\"";
}

TEST(ExportBytes, CsvOfTheRatingsTableIsTheGoldenByteForByte) {
  Expect("ratings.csv", data::ExportCsv(RatingsTable()));
}

TEST(ExportBytes, JsonOfTheRatingsTableIsTheGoldenByteForByte) {
  Expect("ratings.json", data::ExportJson(RatingsTable()));
}

}  // namespace
}  // namespace data_test
