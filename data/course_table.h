#pragma once
// The course file as a table: its records read whole, in the order the programs show
// them, and each course as the texts of its columns.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "course/course_program.h"
#include "course/course_record.h"
#include "platform/files.h"

namespace data {

// The columns of an export and of an import, in their order; the ratings by the tee
// names of the course card.
inline constexpr std::array<const char*, 13> kColumns = {
    "identifier", "name", "location", "date", "deletion mark", "tee count", "last correction",
    "RED",        "YEL",  "BLU",      "WHT",  "SLV",           "GLD"};
inline constexpr std::size_t kFirstRatingColumn = 7;
enum Column : std::size_t { kId, kName, kLocation, kDate, kMark, kTeeCount, kLastCorrection };

// The most courses a course file can meaningfully hold: one for each identifier of four
// digits, 0000 to 9999. A file of more than the index's room (made outside the programs,
// or by an old copy) is still the club's data, which the data command takes out whole.
inline constexpr std::size_t kMostCourseFileRecords = [] {
  std::size_t most = 1;
  for (std::size_t digit = 0; digit < course::kIdWidth; ++digit) most *= 10;
  return most;
}();
// The most a course file can hold: those courses and a trailing piece shorter than a
// record. No read of a course file goes further, so that a damaged file of gigabytes
// costs no more memory than the longest one.
inline constexpr std::size_t kMostCourseFileBytes =
    kMostCourseFileRecords * course::kRecordLength + course::kRecordLength - 1;

struct CourseFileContent {
  bool present = false;                       // whether "ITEM.002" exists
  std::vector<course::CourseRecord> records;  // every whole record, in record order
  std::string whole_records;                  // the bytes of the records, as the file holds them
  std::size_t trailing = 0;                   // bytes of a trailing piece that is no record
  // Longer than kMostCourseFileBytes: the records are its first kMostCourseFileRecords,
  // and what follows them is neither read nor counted.
  bool oversized = false;

  // More courses than the index of the course program has room for: it reaches only
  // the first kIndexRoom of them and refuses to purge.
  bool BeyondIndexRoom() const { return records.size() > static_cast<std::size_t>(course::kIndexRoom); }
};

// Reads the course file whole, but no more than kMostCourseFileBytes of it. A missing
// one holds no courses.
CourseFileContent ReadCourseFile(platform::FileSystem& files);

// Positions of `records` (from 0) in identifier order, exactly as the index orders
// them, equal identifiers included.
std::vector<std::size_t> IdentifierOrder(const std::vector<course::CourseRecord>& records);

// A rating as the course card shows it, without the blank of a missing tens digit.
std::string RatingColumn(float rating);
// A real as the shortest text that reads back as the same single-precision value.
std::string RealColumn(float value);

// The texts of a course's columns, in UTF-8; text fields without their trailing blanks.
std::vector<std::string> CourseColumns(const course::CourseRecord& record);

}  // namespace data
