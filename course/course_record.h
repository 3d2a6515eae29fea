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

// The byte layout: where each field starts and how wide it is, one field after the
// other.
inline constexpr std::size_t kIdAt = 0;
inline constexpr std::size_t kIdWidth = 4;
inline constexpr std::size_t kDateAt = kIdAt + kIdWidth;
inline constexpr std::size_t kDateWidth = 10;
inline constexpr std::size_t kNameAt = kDateAt + kDateWidth;
inline constexpr std::size_t kNameWidth = 34;
inline constexpr std::size_t kLocationAt = kNameAt + kNameWidth;
inline constexpr std::size_t kLocationWidth = 34;
inline constexpr std::size_t kMarkAt = kLocationAt + kLocationWidth;
inline constexpr std::size_t kMarkWidth = 1;
inline constexpr std::size_t kTeeCountAt = kMarkAt + kMarkWidth;
inline constexpr std::size_t kTeeCountWidth = 2;  // a 16-bit integer
inline constexpr std::size_t kLastCorrectionAt = kTeeCountAt + kTeeCountWidth;
inline constexpr std::size_t kRealWidth = 4;  // a single-precision real
inline constexpr std::size_t kRatingsAt = kLastCorrectionAt + kRealWidth;
static_assert(kRatingsAt + static_cast<std::size_t>(kRatingCount) * kRealWidth ==
                  static_cast<std::size_t>(kRecordLength),
              "the fields fill the record exactly");

using RecordBytes = std::array<std::uint8_t, kRecordLength>;

// Text fields always hold exactly their width of code page 437 bytes, blank-padded on
// the right; `LSet` keeps that so.
struct CourseRecord {
  std::string CourseId = std::string(kIdWidth, ' ');
  std::string RecordDate = std::string(kDateWidth, ' ');  // "mm-dd-yyyy"
  std::string CourseName = std::string(kNameWidth, ' ');
  std::string CourseLocation = std::string(kLocationWidth, ' ');
  std::string DeleteMark = std::string(kMarkWidth, ' ');  // "*" marked
  std::int16_t TeeCount = 0;
  float LastCorrection = 0;
  std::array<float, kRatingCount> Ratings{};  // RED..GLD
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
