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

// The most a course file can hold: as many courses as the index has room for, and a
// trailing piece shorter than a record. No read of a course file goes further.
inline constexpr std::size_t kMostCourseFileBytes =
    static_cast<std::size_t>(course::kIndexRoom) * course::kRecordLength + course::kRecordLength - 1;

struct CourseFileContent {
  bool present = false;                       // whether "ITEM.002" exists
  std::vector<course::CourseRecord> records;  // every whole record, in record order
  std::string whole_records;                  // the bytes of the records, as the file holds them
  std::size_t trailing = 0;                   // bytes of a trailing piece that is no record
  // Longer than kMostCourseFileBytes: the records are its first kIndexRoom, and what
  // follows them is neither read nor counted.
  bool oversized = false;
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
