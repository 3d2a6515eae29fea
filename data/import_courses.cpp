#include "data/import_courses.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "course/course_program.h"
#include "course/number_text.h"
#include "data/club_text.h"
#include "data/csv.h"

namespace data {

namespace {

// What the numeric field editor lets through: an identifier or a number is typed with
// these characters alone.
constexpr std::string_view kTypedNumber = ".0123456789-";

bool Typed(std::string_view text) {
  return !text.empty() && text.find_first_not_of(kTypedNumber) == std::string_view::npos;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

std::string_view WithoutBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A refusal of the row, carried out of the checks of its fields.
struct Refused {
  std::string reason;
};

class RowReader {
 public:
  RowReader(const std::vector<std::optional<std::size_t>>& places, const std::vector<std::string>& fields)
      : places_(places), fields_(fields) {}

  // The cell of a column, empty when the file has no such column.
  std::string_view Cell(std::size_t column) const {
    const auto& place = places_[column];
    return place ? std::string_view(fields_[*place]) : std::string_view{};
  }

  // A text field in code page 437, without the blanks a spreadsheet pads with.
  std::string Text(std::size_t column, std::size_t width, bool required) const {
    const std::string what = std::string("the ") + kColumns[column];
    const ClubText text = Utf8ToClubText(course::TrimTrailingBlanks(Cell(column)));
    if (!text.bytes) throw Refused{what + " " + text.problem};
    if (required && text.bytes->empty()) throw Refused{what + " is empty"};
    if (text.bytes->size() > width) {
      throw Refused{what + " is longer than " + std::to_string(width) + " characters"};
    }
    return *text.bytes;
  }

  // A number as it would be typed into the numeric field, held in single precision.
  std::optional<float> Number(std::size_t column, const std::string& what) const {
    const std::string_view cell = WithoutBlanks(Cell(column));
    if (cell.empty()) return std::nullopt;
    if (!Typed(cell)) throw Refused{"the " + what + " " + Quoted(cell) + " is not a number"};
    return course::SinglePrecision(course::NumberValue(cell));
  }

 private:
  const std::vector<std::optional<std::size_t>>& places_;
  const std::vector<std::string>& fields_;
};

std::string LimitsText(const course::RatingLimits& limits) {
  return std::to_string(limits.low) + " to " + std::to_string(limits.high);
}

course::CourseRecord CourseOfRow(const RowReader& row, const ImportRules& rules) {
  course::CourseRecord record;
  const std::string id = row.Text(kId, course::kIdWidth, true);
  if (!Typed(id))
    throw Refused{"the identifier " + Quoted(ClubTextToUtf8(id)) + " holds more than digits, \".\" and \"-\""};
  course::LSet(record.CourseId, course::kIdWidth, id);
  course::LSet(record.CourseName, course::kNameWidth, row.Text(kName, course::kNameWidth, true));
  course::LSet(record.CourseLocation, course::kLocationWidth, row.Text(kLocation, course::kLocationWidth, true));
  const std::string date = row.Text(kDate, course::kDateWidth, false);
  course::LSet(record.RecordDate, course::kDateWidth, date.empty() ? rules.today : date);

  const std::string_view mark = WithoutBlanks(row.Cell(kMark));
  if (!mark.empty() && mark != "*") throw Refused{"the deletion mark " + Quoted(mark) + " is neither \"*\" nor empty"};
  course::LSet(record.DeleteMark, course::kMarkWidth, mark.empty() ? " " : "*");

  const std::string_view tees = WithoutBlanks(row.Cell(kTeeCount));
  if (tees.empty()) {
    record.TeeCount = course::kNewTeeCount;
  } else if (tees.size() == 1 && tees[0] >= '0' && tees[0] <= '0' + course::kRatingCount) {
    record.TeeCount = static_cast<std::int16_t>(tees[0] - '0');
  } else {
    throw Refused{"the tee count " + Quoted(tees) + " is not a whole number from 0 to 6"};
  }

  // A last correction is a value the correction took; 0 when none was ever made.
  record.LastCorrection = row.Number(kLastCorrection, kColumns[kLastCorrection]).value_or(0.0f);
  if (record.LastCorrection != 0.0f && !course::WithinLimits(rules.limits, record.LastCorrection)) {
    throw Refused{"the last correction " + Quoted(WithoutBlanks(row.Cell(kLastCorrection))) + " is outside " +
                  LimitsText(rules.limits)};
  }
  // A rating is one the correction accepts, or the one every new course starts with.
  for (std::size_t k = 0; k < course::kRatingCount; ++k) {
    const std::size_t column = kFirstRatingColumn + k;
    const std::string what = std::string(kColumns[column]) + " rating";
    const float rating = row.Number(column, what).value_or(course::kDefaultRating);
    if (rating != course::kDefaultRating && !course::WithinLimits(rules.limits, rating)) {
      throw Refused{"the " + what + " " + Quoted(WithoutBlanks(row.Cell(column))) + " is outside " +
                    LimitsText(rules.limits)};
    }
    record.Ratings[k] = rating;
  }
  return record;
}

// Where each known column stands in the file's rows; refusals of the header itself.
std::vector<std::optional<std::size_t>> ReadHeader(const CsvRecord& header, std::vector<Refusal>& refusals) {
  std::vector<std::optional<std::size_t>> places(kColumns.size());
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const std::string name = Lowered(WithoutBlanks(header.fields[i]));
    const auto known =
        std::find_if(kColumns.begin(), kColumns.end(), [&](const char* column) { return Lowered(column) == name; });
    if (known == kColumns.end()) {
      refusals.push_back({header.line, "the header names an unknown column " + Quoted(header.fields[i])});
      continue;
    }
    auto& place = places[static_cast<std::size_t>(known - kColumns.begin())];
    if (place) {
      refusals.push_back({header.line, "the header names the column " + Quoted(*known) + " twice"});
      continue;
    }
    place = i;
  }
  for (std::size_t column : {kId, kName, kLocation}) {
    if (!places[column])
      refusals.push_back({header.line, std::string("the header has no column ") + Quoted(kColumns[column])});
  }
  return places;
}

}  // namespace

ImportPlan PlanImport(std::string_view csv, const CourseFileContent& existing, const ImportRules& rules) {
  ImportPlan plan;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (csv.starts_with(kByteOrderMark)) csv.remove_prefix(kByteOrderMark.size());
  std::vector<CsvRecord> rows;
  try {
    rows = ParseCsv(csv);
  } catch (const CsvError& error) {
    plan.refusals.push_back({error.line(), error.what()});
    return plan;
  }
  if (rows.empty()) {
    plan.refusals.push_back({1, "the file has no header row"});
    return plan;
  }
  const auto places = ReadHeader(rows.front(), plan.refusals);
  if (!plan.refusals.empty()) return plan;

  std::map<std::string, int> identifiers;  // identifier, the line it is on (0: the course file)
  for (const auto& record : existing.records) identifiers.emplace(course::TrimTrailingBlanks(record.CourseId), 0);
  for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
    try {
      if (row->fields.size() != rows.front().fields.size()) {
        throw Refused{"the row has " + std::to_string(row->fields.size()) + " fields where the header has " +
                      std::to_string(rows.front().fields.size())};
      }
      course::CourseRecord course = CourseOfRow(RowReader(places, row->fields), rules);
      const std::string id(course::TrimTrailingBlanks(course.CourseId));
      const auto [known, added] = identifiers.emplace(id, row->line);
      if (!added) {
        throw Refused{
            "the identifier " + Quoted(id) + " is already " +
            (known->second == 0 ? std::string("in the course file") : "on line " + std::to_string(known->second))};
      }
      if (existing.records.size() + plan.courses.size() >= static_cast<std::size_t>(course::kIndexRoom)) {
        throw Refused{"the course file has room for " + std::to_string(course::kIndexRoom) + " courses"};
      }
      plan.courses.push_back(std::move(course));
    } catch (const Refused& refused) {
      plan.refusals.push_back({row->line, refused.reason});
    }
  }
  return plan;
}

}  // namespace data
