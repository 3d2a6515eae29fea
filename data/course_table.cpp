/*
 * Turns the course file's bytes into records, finds their index order and renders each record as
 * column texts. ReadCourseFile decodes the records and keeps their bytes beside them, so both
 * cover the same whole records. The other functions work on what they are given, and nothing is
 * kept between calls.
 */
#include "data/course_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "course/course_file.h"
#include "course/rating_text.h"
#include "data/club_text.h"
#include "platform/failure.h"

namespace data {

CourseFileContent ReadCourseFile(platform::FileSystem& files) {
  CourseFileContent content;
  std::string bytes;
  try {
    // One byte more tells a file that is longer than it may be.
    bytes = files.ReadText(course::kCourseFileName, kMostCourseFileBytes + 1);
  } catch (const platform::Failure& failure) {
    // Only a missing file counts as no courses; other failures go on to the caller, so an
    // unreadable file is not taken for an empty one.
    if (failure.number() != pc::error::kFileNotFound) throw;
    return content;
  }
  content.present = true;
  const std::size_t length = static_cast<std::size_t>(course::kRecordLength);
  if (bytes.size() > kMostCourseFileBytes) {
    content.oversized = true;
    // Cutting at a record boundary makes the trailing count below 0.
    bytes.resize(kMostCourseFileRecords * length);
  }
  const std::size_t whole = bytes.size() / length;
  content.records.reserve(whole);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (std::size_t i = 0; i < whole; ++i) {
    content.records.push_back(
        course::DecodeCourseRecord(std::span<const std::uint8_t, course::kRecordLength>(data + i * length, length)));
  }
  // Counted before the resize, after which the remainder would be 0.
  content.trailing = bytes.size() % length;
  bytes.resize(whole * length);
  content.whole_records = std::move(bytes);
  return content;
}

std::vector<std::size_t> IdentifierOrder(const std::vector<course::CourseRecord>& records) {
  struct Entry {
    std::array<char, course::kIdWidth> CourseId;
    // Sorting moves the entries, so each carries its record's position along.
    std::size_t at;
  };
  std::vector<Entry> entries;
  entries.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    Entry entry{{}, i};
    const std::string id = course::Padded(records[i].CourseId, course::kIdWidth);
    std::copy(id.begin(), id.end(), entry.CourseId.begin());
    entries.push_back(entry);
  }
  course::SortIndexEntries(std::span(entries));
  std::vector<std::size_t> order;
  order.reserve(entries.size());
  for (const Entry& entry : entries) order.push_back(entry.at);
  return order;
}

std::string RatingColumn(float rating) {
  const std::string text = course::RatingText(rating);
  // A text of blanks alone gives npos, which substr would throw on; the size gives an empty text
  // instead.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string RealColumn(float value) {
  if (std::isnan(value)) return "NaN";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating null, so result.ptr marks the end.
  return std::string(text, result.ptr);
}

std::vector<std::string> CourseColumns(const course::CourseRecord& record) {
  auto text = [](const std::string& field) { return ClubTextToUtf8(course::TrimTrailingBlanks(field)); };
  // The order must match kColumns: seven fields here, then the ratings from kFirstRatingColumn on.
  std::vector<std::string> columns = {
      text(record.CourseId),
      text(record.CourseName),
      text(record.CourseLocation),
      text(record.RecordDate),
      text(record.DeleteMark),
      std::to_string(record.TeeCount),
      RealColumn(record.LastCorrection),
  };
  for (float rating : record.Ratings) columns.push_back(RatingColumn(rating));
  return columns;
}

}  // namespace data
