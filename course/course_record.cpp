/*
 * Turns a course into its stored bytes and back, and brings text to its fixed field widths.
 * Encoding and decoding walk the same fields through matching Put and Get helpers, which take
 * their offsets from the layout constants, so a change to a field has to be made in both
 * directions.
 */
#include "course/course_record.h"

#include <bit>
#include <cstring>

namespace course {

namespace {

// Padding first makes the source exactly `width` bytes, so the copy never reads past a short
// string or spills a long one into the next field.
void PutText(RecordBytes& bytes, std::size_t at, std::size_t width, const std::string& text) {
  std::string field = Padded(text, width);
  std::memcpy(bytes.data() + at, field.data(), width);
}

std::string GetText(std::span<const std::uint8_t, kRecordLength> bytes, std::size_t at, std::size_t width) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + at), width);
}

// Lowest byte first, by shifts, so the file's byte order does not depend on the machine: 300 in
// two bytes becomes 2C 01.
void PutUint(RecordBytes& bytes, std::size_t at, std::uint32_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetUint(std::span<const std::uint8_t, kRecordLength> bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

// The float's bit pattern is stored, not a converted number: 1.0 becomes 00 00 80 3F.
void PutReal(RecordBytes& bytes, std::size_t at, float value) {
  PutUint(bytes, at, std::bit_cast<std::uint32_t>(value), kRealWidth);
}

float GetReal(std::span<const std::uint8_t, kRecordLength> bytes, std::size_t at) {
  return std::bit_cast<float>(GetUint(bytes, at, kRealWidth));
}

}  // namespace

std::string Padded(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

void LSet(std::string& field, std::size_t width, std::string_view text) { field = Padded(text, width); }

// Text that is empty or all blanks gives an empty view. The result points into `text`, so the
// caller's string must outlive it.
std::string_view TrimTrailingBlanks(std::string_view text) {
  auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

RecordBytes EncodeCourseRecord(const CourseRecord& record) {
  RecordBytes bytes{};
  PutText(bytes, kIdAt, kIdWidth, record.CourseId);
  PutText(bytes, kDateAt, kDateWidth, record.RecordDate);
  PutText(bytes, kNameAt, kNameWidth, record.CourseName);
  PutText(bytes, kLocationAt, kLocationWidth, record.CourseLocation);
  PutText(bytes, kMarkAt, kMarkWidth, record.DeleteMark);
  // Going through 16 unsigned bits keeps a negative count: -1 is stored as FF FF, and the cast
  // back in decoding makes it -1 again.
  PutUint(bytes, kTeeCountAt, static_cast<std::uint16_t>(record.TeeCount), kTeeCountWidth);
  PutReal(bytes, kLastCorrectionAt, record.LastCorrection);
  for (std::size_t k = 0; k < kRatingCount; ++k) PutReal(bytes, kRatingsAt + kRealWidth * k, record.Ratings[k]);
  return bytes;
}

CourseRecord DecodeCourseRecord(std::span<const std::uint8_t, kRecordLength> bytes) {
  CourseRecord record;
  record.CourseId = GetText(bytes, kIdAt, kIdWidth);
  record.RecordDate = GetText(bytes, kDateAt, kDateWidth);
  record.CourseName = GetText(bytes, kNameAt, kNameWidth);
  record.CourseLocation = GetText(bytes, kLocationAt, kLocationWidth);
  record.DeleteMark = GetText(bytes, kMarkAt, kMarkWidth);
  record.TeeCount = static_cast<std::int16_t>(GetUint(bytes, kTeeCountAt, kTeeCountWidth));
  record.LastCorrection = GetReal(bytes, kLastCorrectionAt);
  for (std::size_t k = 0; k < kRatingCount; ++k) record.Ratings[k] = GetReal(bytes, kRatingsAt + kRealWidth * k);
  return record;
}

// An empty mark counts as unmarked; testing for it first keeps the look at the first character
// valid.
bool IsMarked(const CourseRecord& record) { return !record.DeleteMark.empty() && record.DeleteMark[0] == '*'; }

}  // namespace course
