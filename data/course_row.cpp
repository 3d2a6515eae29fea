/*
 * Turns one row of cells into a new course or into changes to a stored one. Every cell is reached
 * through the column places, then trimmed, converted and checked, and the first fault ends the
 * work with a RowRefused. A new course fills empty cells with defaults, while an update takes them
 * as unchanged and compares the others with the export's text before it checks them. The row holds
 * only references, so the places, cells, dialect and limits must outlive it.
 */
#include "data/course_row.h"

#include "course/course_program.h"
#include "course/number_text.h"
#include "data/cell_text.h"
#include "data/club_text.h"
#include "data/course_table.h"

namespace data {

namespace {

// What the numeric field editor lets through: an identifier or a number is typed with
// these characters alone.
constexpr std::string_view kTypedNumber = ".0123456789-";

// Looks at the characters alone, not their order: 12-3 passes, while 1e2, +5 and an empty text do
// not.
bool Typed(std::string_view text) {
  return !text.empty() && text.find_first_not_of(kTypedNumber) == std::string_view::npos;
}

std::string LimitsText(const course::RatingLimits& limits) {
  return std::to_string(limits.low) + " to " + std::to_string(limits.high);
}

// The stored bytes of a text column.
std::string& FieldOf(course::CourseRecord& record, std::size_t column) {
  switch (column) {
    case kName: return record.CourseName;
    case kLocation: return record.CourseLocation;
    default: return record.RecordDate;
  }
}

std::size_t WidthOf(std::size_t column) {
  switch (column) {
    case kName: return course::kNameWidth;
    case kLocation: return course::kLocationWidth;
    default: return course::kDateWidth;
  }
}

}  // namespace

// A column the file lacks reads like an empty cell; Has tells the two apart. The index is not
// checked, so each place must lie within the cells.
std::string_view CourseRow::Cell(std::size_t column) const {
  const auto& place = places_[column];
  return place ? std::string_view(cells_[*place]) : std::string_view{};
}

// Reports the cell's position in the file, not the column's in kColumns; there is none when the
// file lacks the column.
void CourseRow::Refuse(std::size_t column, const std::string& reason) const {
  throw RowRefused{places_[column], reason};
}

std::string CourseRow::Text(std::size_t column, std::size_t width, bool required) const {
  const std::string what = std::string("the ") + kColumns[column];
  // Only trailing blanks go; leading ones are kept and count towards the width.
  const ClubText text = Utf8ToClubText(course::TrimTrailingBlanks(Cell(column)));
  if (!text.bytes) Refuse(column, what + " " + text.problem);
  if (required && text.bytes->empty()) Refuse(column, what + " is empty");
  // Measured after the conversion, where each character is one byte: "é" takes two bytes in UTF-8
  // but one here.
  if (text.bytes->size() > width) {
    Refuse(column, what + " is longer than " + std::to_string(width) + " characters");
  }
  if (const auto at = FirstControlGlyph(*text.bytes)) {
    Refuse(column, what + " holds " + Quoted(ClubTextToUtf8(text.bytes->substr(*at, 1))) +
                       ", a character MODC cannot type and the printer would take for a control code");
  }
  return *text.bytes;
}

std::optional<float> CourseRow::Number(std::size_t column, const std::string& what) const {
  const std::string_view cell = WithoutBlanks(Cell(column));
  // No value means an empty cell, and each caller decides what that stands for.
  if (cell.empty()) return std::nullopt;
  const std::string number = WithDecimalPoint(cell, dialect_);
  if (!Typed(number)) {
    std::string reason = "the " + what + " " + Quoted(cell) + " is not a number";
    // The hint is for a CSV separated by commas, where a quoted 68,8 stays a single cell.
    if (!dialect_.sheet && dialect_.separator == ',' && cell.find(',') != std::string_view::npos) {
      reason += ": in a file whose separator is a comma, numbers take a decimal point";
    }
    Refuse(column, reason);
  }
  // Rounded to single precision like the stored numbers, so that Update can compare them with ==.
  return course::SinglePrecision(course::NumberValue(number));
}

std::int16_t CourseRow::TeeCount() const {
  const std::string_view tees = WithoutBlanks(Cell(kTeeCount));
  if (tees.empty()) return course::kNewTeeCount;
  // Exactly one digit is taken, so 06 and 6.0 are refused.
  if (tees.size() == 1 && tees[0] >= '0' && tees[0] <= '0' + course::kRatingCount) {
    return static_cast<std::int16_t>(tees[0] - '0');
  }
  Refuse(kTeeCount, "the tee count " + Quoted(tees) + " is not a whole number from 0 to 6");
}

std::string CourseRow::RatingName(std::size_t column) const { return std::string(kColumns[column]) + " rating"; }

float CourseRow::CheckedRating(std::size_t column, float rating, const std::string& what) const {
  // The starting rating passes even when it lies outside the limits, so a new course can have
  // ratings not yet given.
  if (rating != course::kDefaultRating && !course::WithinLimits(limits_, rating)) {
    Refuse(column, "the " + what + " " + Quoted(WithoutBlanks(Cell(column))) + " is outside " + LimitsText(limits_));
  }
  return rating;
}

std::string CourseRow::Identifier() const {
  // Trailing blanks are already gone, but a leading one is kept and fails the check: "42 " gives
  // 42, " 42" is refused.
  std::string id = Text(kId, course::kIdWidth, true);
  if (!Typed(id)) {
    Refuse(kId, "the identifier " + Quoted(ClubTextToUtf8(id)) + " holds more than digits, \".\" and \"-\"");
  }
  return id;
}

course::CourseRecord CourseRow::NewCourse(const std::string& today) const {
  course::CourseRecord record;
  // LSet brings each text to the full width of its field, the form Update compares against.
  course::LSet(record.CourseId, course::kIdWidth, Identifier());
  course::LSet(record.CourseName, course::kNameWidth, Text(kName, course::kNameWidth, true));
  course::LSet(record.CourseLocation, course::kLocationWidth, Text(kLocation, course::kLocationWidth, true));
  const std::string date = Text(kDate, course::kDateWidth, false);
  course::LSet(record.RecordDate, course::kDateWidth, date.empty() ? today : date);

  const std::string_view mark = WithoutBlanks(Cell(kMark));
  if (!mark.empty() && mark != "*") Refuse(kMark, "the deletion mark " + Quoted(mark) + " is neither \"*\" nor empty");
  course::LSet(record.DeleteMark, course::kMarkWidth, mark.empty() ? " " : "*");
  record.TeeCount = TeeCount();

  // A last correction is a value the correction took; 0 when none was ever made.
  record.LastCorrection = Number(kLastCorrection, kColumns[kLastCorrection]).value_or(0.0f);
  // Zero is let through before the limits are tested, as it need not lie within them.
  if (record.LastCorrection != 0.0f && !course::WithinLimits(limits_, record.LastCorrection)) {
    Refuse(kLastCorrection, "the last correction " + Quoted(WithoutBlanks(Cell(kLastCorrection))) + " is outside " +
                                LimitsText(limits_));
  }
  for (std::size_t k = 0; k < course::kRatingCount; ++k) {
    const std::size_t column = kFirstRatingColumn + k;
    const std::string what = RatingName(column);
    record.Ratings[k] = CheckedRating(column, Number(column, what).value_or(course::kDefaultRating), what);
  }
  return record;
}

CourseUpdate CourseRow::Update(const course::CourseRecord& stored) const {
  // Starts from a copy, so whatever the row does not change stays as stored.
  CourseUpdate update{stored, {}};
  course::CourseRecord& record = update.record;
  const std::vector<std::string> exported = CourseColumns(stored);
  // Whether a cell holds what the export writes for the stored value, blanks aside; a
  // number in the file's decimal comma says it as well as one in the export's point.
  auto as_exported = [&](std::size_t column) {
    // A cell that matches is not checked further, so a stored value that the checks would refuse
    // today does not block an update of other columns. In a file with decimal commas, 68,8 matches
    // an exported 68.8.
    return WithoutBlanks(Cell(column)) == WithoutBlanks(exported[column]) ||
           course::TrimTrailingBlanks(Cell(column)) == course::TrimTrailingBlanks(exported[column]) ||
           (column >= kTeeCount && WithDecimalPoint(WithoutBlanks(Cell(column)), dialect_) == exported[column]);
  };
  // Whether the row leaves a column as it is: not in the file, empty, or as exported.
  auto kept = [&](std::size_t column) {
    // An empty cell counts as kept, so an update cannot clear a field.
    return !Has(column) || WithoutBlanks(Cell(column)).empty() || as_exported(column);
  };
  std::vector<std::size_t> changed;

  for (std::size_t column : {kName, kLocation, kDate}) {
    if (kept(column)) continue;
    const std::string text = Text(column, WidthOf(column), column != kDate);
    std::string& field = FieldOf(record, column);
    // The cell may differ from the export's text and still give the same stored bytes; that is no
    // change and is not listed.
    if (course::Padded(text, WidthOf(column)) == field) continue;
    course::LSet(field, WidthOf(column), text);
    changed.push_back(column);
  }
  // An empty mark is no mark, so the mark is compared whole.
  if (Has(kMark) && !as_exported(kMark)) {
    Refuse(kMark, std::string(course::IsMarked(stored)
                                  ? "the row takes the deletion mark off"
                                  : "the row sets the deletion mark " + Quoted(WithoutBlanks(Cell(kMark)))) +
                      ", but an update keeps each course's mark: mark and unmark courses in MODC");
  }
  if (!kept(kTeeCount)) {
    const std::int16_t tees = TeeCount();
    if (tees != record.TeeCount) {
      record.TeeCount = tees;
      changed.push_back(kTeeCount);
    }
  }
  // Compared as a number, so another spelling of the same value, such as 0.50 for 0.5, is
  // accepted.
  if (!kept(kLastCorrection) && Number(kLastCorrection, kColumns[kLastCorrection]) != stored.LastCorrection) {
    Refuse(kLastCorrection, "the last correction " + Quoted(WithoutBlanks(Cell(kLastCorrection))) +
                                " is not the course file's " + exported[kLastCorrection] +
                                ": an update keeps it as MODC's correction left it");
  }
  for (std::size_t k = 0; k < course::kRatingCount; ++k) {
    const std::size_t column = kFirstRatingColumn + k;
    if (kept(column)) continue;
    const std::string what = RatingName(column);
    // There is a value to take, as an empty cell was passed over above.
    const float rating = *Number(column, what);
    // An equal rating is passed over before the limits are tested, so a stored one outside them
    // may stay.
    if (rating == stored.Ratings[k]) continue;
    record.Ratings[k] = CheckedRating(column, rating, what);
    changed.push_back(column);
  }

  // The new texts come from exporting the changed record, so before and after are written in the
  // same form, however the cell spelled the value.
  const std::vector<std::string> now = CourseColumns(record);
  for (std::size_t column : changed) update.changes.push_back({column, exported[column], now[column]});
  return update;
}

}  // namespace data
