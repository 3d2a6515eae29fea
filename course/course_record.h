#pragma once
// One golf course as the course file stores it: a record of exactly 113 bytes,
// little-endian, fields in this order with no padding. The byte layout lives here and
// nowhere else; records are always read and written field by field.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace course {

inline constexpr int kRecordLength = 113;
inline constexpr int kRatingCount = 6;

// Widths of the text fields.
inline constexpr std::size_t kIdWidth = 4;
inline constexpr std::size_t kDateWidth = 10;
inline constexpr std::size_t kNameWidth = 34;
inline constexpr std::size_t kLocationWidth = 34;
inline constexpr std::size_t kMarkWidth = 1;

using RecordBytes = std::array<std::uint8_t, kRecordLength>;

// Text fields always hold exactly their width of code page 437 bytes, blank-padded on
// the right; `LSet` keeps that so.
struct CourseRecord {
  std::string CourseId = std::string(kIdWidth, ' ');              // offset 0
  std::string RecordDate = std::string(kDateWidth, ' ');          // offset 4, "mm-dd-yyyy"
  std::string CourseName = std::string(kNameWidth, ' ');          // offset 14
  std::string CourseLocation = std::string(kLocationWidth, ' ');  // offset 48
  std::string DeleteMark = std::string(kMarkWidth, ' ');          // offset 82, "*" marked
  std::int16_t TeeCount = 0;                                      // offset 83
  float LastCorrection = 0;                                       // offset 85
  std::array<float, kRatingCount> Ratings{};                      // offset 89, RED..GLD
  bool operator==(const CourseRecord&) const = default;
};

// Stores `text` into a field of `width`: blank-padded, or cut to its first `width`
// characters.
void LSet(std::string& field, std::size_t width, std::string_view text);
std::string Padded(std::string_view text, std::size_t width);

// The text without its trailing blanks.
std::string_view TrimTrailingBlanks(std::string_view text);

RecordBytes EncodeCourseRecord(const CourseRecord& record);
CourseRecord DecodeCourseRecord(std::span<const std::uint8_t, kRecordLength> bytes);

bool IsMarked(const CourseRecord& record);

}  // namespace course
