#pragma once
// One row of a CSV of courses, its cells checked as the course program checks what is
// typed: a new course made of them, or the changes they make to a stored course.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "course/course_record.h"
#include "course/rating_limits.h"
#include "data/spreadsheet_dialect.h"

namespace data {

// A row refused, at the cell at fault (from 0) when one is.
struct RowRefused {
  std::optional<std::size_t> cell;
  std::string reason;
};

// One field a row changes: its column of kColumns, and its text before and after as
// the export writes it.
struct FieldChange {
  std::size_t column;
  std::string before;
  std::string after;
  bool operator==(const FieldChange&) const = default;
};

struct CourseUpdate {
  course::CourseRecord record;       // the stored course with the changes made
  std::vector<FieldChange> changes;  // in the order of the columns; none when it is the same
};

class CourseRow {
 public:
  // `places` tells where each column of kColumns stands among `cells`, when the file
  // has it. Every check raises RowRefused.
  CourseRow(const std::vector<std::optional<std::size_t>>& places, const std::vector<std::string>& cells,
            const Dialect& dialect, const course::RatingLimits& limits)
      : places_(places), cells_(cells), dialect_(dialect), limits_(limits) {}

  // The identifier, as the numeric field takes it.
  std::string Identifier() const;
  // The course the add would store, with `today` for a row that gives no date.
  course::CourseRecord NewCourse(const std::string& today) const;
  // `stored` as the row changes it. A cell that is empty, or that holds what the export
  // writes for the stored value, changes nothing; the deletion mark and the last
  // correction stay as MODC set them.
  CourseUpdate Update(const course::CourseRecord& stored) const;

 private:
  bool Has(std::size_t column) const { return places_[column].has_value(); }
  std::string_view Cell(std::size_t column) const;
  [[noreturn]] void Refuse(std::size_t column, const std::string& reason) const;
  // A text field in code page 437, without the blanks a spreadsheet pads with.
  std::string Text(std::size_t column, std::size_t width, bool required) const;
  // A number as it would be typed into the numeric field, held in single precision.
  std::optional<float> Number(std::size_t column, const std::string& what) const;
  std::int16_t TeeCount() const;
  // A rating the correction accepts, or the one every new course starts with.
  float CheckedRating(std::size_t column, float rating, const std::string& what) const;
  std::string RatingName(std::size_t column) const;

  const std::vector<std::optional<std::size_t>>& places_;
  const std::vector<std::string>& cells_;
  const Dialect& dialect_;
  const course::RatingLimits& limits_;
};

}  // namespace data
