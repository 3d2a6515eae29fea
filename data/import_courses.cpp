/*
 * Plans an import in memory and can render the result as bytes, writing nothing itself. The header
 * is first mapped to column places, and the stored records are indexed by identifier. Each row
 * then becomes a new course, a change to one stored record, or a refusal thrown as RowRefused and
 * caught inside the loop, so one bad row doesn't hide the faults of later ones. PlannedBytes
 * applies a plan to the same CourseFileContent it was made from, because a change refers to its
 * record by index alone.
 */
#include "data/import_courses.h"

#include <algorithm>
#include <map>
#include <optional>

#include "course/course_program.h"
#include "data/cell_text.h"
#include "data/club_text.h"
#include "data/csv_table.h"
#include "data/wording.h"

namespace data {

namespace {

// Where each known column stands in the file's rows; refusals of the header itself.
std::vector<std::optional<std::size_t>> ReadHeader(const CsvTable& table, std::vector<Refusal>& refusals) {
  // The result is indexed by known column, not by position in the file: places[kName] == 3 means
  // the name is the fourth field of each row. An empty entry is a column the header doesn't give.
  const CsvRecord& header = table.header;
  std::vector<std::optional<std::size_t>> places(kColumns.size());
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    // Both sides are lowered before the comparison, so the case of a header name doesn't matter.
    const std::string name = Lowered(WithoutBlanks(header.fields[i]));
    const auto known =
        std::find_if(kColumns.begin(), kColumns.end(), [&](const char* column) { return Lowered(column) == name; });
    if (known == kColumns.end()) {
      std::string reason = "the header names an unknown column " + Quoted(header.fields[i]);
      // With no separator found, the whole header line is probably one field, so the unknown name
      // alone would puzzle the reader.
      if (!table.dialect.found) reason += "; the header line holds no comma, semicolon or tab between its names";
      refusals.push_back({header.line, i, reason});
      continue;
    }
    auto& place = places[static_cast<std::size_t>(known - kColumns.begin())];
    // The first place stands when a column is named twice; the second is refused rather than
    // silently replacing it.
    if (place) {
      refusals.push_back({header.line, i, "the header names the column " + Quoted(*known) + " twice"});
      continue;
    }
    place = i;
  }
  // Only these three columns are required. The refusal has no cell, since a missing column has no
  // place to point at.
  for (std::size_t column : {kId, kName, kLocation}) {
    if (!places[column]) {
      refusals.push_back(
          {header.line, std::nullopt, std::string("the header has no column ") + Quoted(kColumns[column])});
    }
  }
  return places;
}

// Where the separator isn't a comma, the reason begins with the one that was detected, since a
// wrong guess there would also give wrong field counts.
std::string FieldCountReason(const CsvTable& table, std::size_t fields) {
  std::string reason =
      "the row has " + Counted(fields, "field") + " where the header has " + std::to_string(table.header.fields.size());
  if (table.dialect.separator == ',') return reason;
  return "the separator looks like " + SeparatorName(table.dialect.separator) + ", as in the header line; " + reason;
}

// Turns indexes from 0 into record numbers from 1, as a list in words: {0, 3, 5} gives "1, 4 and
// 6".
std::string RecordsText(const std::vector<std::size_t>& records) {
  std::string text;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) text += i + 1 == records.size() ? " and " : ", ";
    text += std::to_string(records[i] + 1);
  }
  return text;
}

// The identifier as a spreadsheet that took it for a number leaves it: "0042" as "42".
std::string WithoutLeadingZeros(std::string_view id) {
  // An identifier of zeros alone has no other character to start from and becomes empty, so "0"
  // and "000" compare as equal here.
  const auto first = id.find_first_not_of('0');
  return std::string(first == std::string_view::npos ? std::string_view{} : id.substr(first));
}

std::string LeadingZerosReason(const std::string& id, const course::CourseRecord& stored) {
  const std::string stored_id = ClubTextToUtf8(course::TrimTrailingBlanks(stored.CourseId));
  return "the identifier " + Quoted(id) + " is the course file's " + Quoted(stored_id) + " (" +
         ClubTextToUtf8(course::TrimTrailingBlanks(stored.CourseName)) +
         ") without its leading zeros, as a spreadsheet leaves an identifier it takes for a number: to change that "
         "course, give its identifier as " +
         Quoted(stored_id) + " (an .xlsx or .ods export keeps it); for a new course " + id + ", import with --new " +
         id;
}

}  // namespace

ImportPlan PlanImport(const TableRead& read, const CourseFileContent& existing, const ImportRules& rules) {
  ImportPlan plan;
  plan.refusals = read.refusals;
  const CsvTable& table = read.table;
  // A file that gives no header has no rows to check either.
  if (table.header.fields.empty()) return plan;
  const auto places = ReadHeader(table, plan.refusals);
  // Rows can't be judged without the required columns. An unknown or doubled column doesn't stop
  // the pass: its refusal is kept and the rows are still checked.
  if (!places[kId] || !places[kName] || !places[kLocation]) return plan;

  std::map<std::string, std::vector<std::size_t>> stored;  // identifier, the records that hold it
  std::map<std::string, std::size_t> unzeroed;             // identifier without leading zeros, its first record
  for (std::size_t i = 0; i < existing.records.size(); ++i) {
    // The stored field is padded with blanks; untrimmed, it would not match the identifier of a
    // row.
    const std::string id(course::TrimTrailingBlanks(existing.records[i].CourseId));
    stored[id].push_back(i);
    // emplace keeps the first entry, so of stored "042" and "0042" the earlier record is the one a
    // refusal names.
    unzeroed.emplace(WithoutLeadingZeros(id), i);
  }
  std::map<std::string, int> rows;  // identifier, the line of the row that took it
  const std::size_t width = table.header.fields.size();
  for (const CsvRecord& row : table.rows) {
    try {
      // Must come before the cells are read: the places are indexes below the header's width, and
      // a shorter row might not reach them. The cell named is the first missing or first extra
      // one: with a header of 8, a row of 5 fields points at index 5 and a row of 10 at index 8.
      if (row.fields.size() != width) {
        throw RowRefused{std::min(row.fields.size(), width), FieldCountReason(table, row.fields.size())};
      }
      const CourseRow cells(places, row.fields, table.dialect, rules.limits);
      const std::string id = cells.Identifier();
      const auto refuse = [&](const std::string& reason) { throw RowRefused{places[kId], reason}; };
      if (const auto earlier = rows.find(id); earlier != rows.end()) {
        refuse("the identifier " + Quoted(id) + " is already on line " + std::to_string(earlier->second));
      }
      // The identifier is taken by its first row, however that row fares, so that a
      // second row of it is told in the same pass.
      rows.emplace(id, row.line);
      const auto found = stored.find(id);
      // Asked only of identifiers not stored exactly as written. With "0042" stored, a row "42" is
      // refused here unless new_ids lists "42", in which case it goes on as a new course.
      if (found == stored.end() && !rules.new_ids.contains(id)) {
        if (const auto twin = unzeroed.find(WithoutLeadingZeros(id)); twin != unzeroed.end()) {
          refuse(LeadingZerosReason(ClubTextToUtf8(id), existing.records[twin->second]));
        }
      }
      if (found != stored.end()) {
        if (!rules.update) {
          refuse("the identifier " + Quoted(id) +
                 " is already in the course file; to change that course, import with --update");
        }
        // Reached only in an update. Picking one of several records with the same identifier would
        // leave the others holding the old values.
        if (found->second.size() > 1) {
          refuse("the identifier " + Quoted(id) + " is on records " + RecordsText(found->second) +
                 " of the course file, and an update cannot tell which to change");
        }
        const std::size_t record = found->second.front();
        CourseUpdate update = cells.Update(existing.records[record]);
        // A row that equals its stored course is accepted but leaves no entry, so a plan can have
        // neither changes nor refusals.
        if (!update.changes.empty()) plan.changes.push_back({record, id, std::move(update)});
      } else {
        // Counts the additions already planned as well as the stored records. With one place left,
        // the first new row fits and the next is refused; updates take no room.
        if (existing.records.size() + plan.courses.size() >= static_cast<std::size_t>(course::kIndexRoom)) {
          refuse("the course file has room for " + std::to_string(course::kIndexRoom) + " courses");
        }
        plan.courses.push_back(cells.NewCourse(rules.today));
      }
    } catch (const RowRefused& refused) {
      plan.refusals.push_back({row.line, refused.cell, refused.reason});
    }
  }
  // In the file's order, whichever step found them.
  std::stable_sort(plan.refusals.begin(), plan.refusals.end(),
                   [](const Refusal& a, const Refusal& b) { return a.line < b.line; });
  return plan;
}

std::string PlannedBytes(const CourseFileContent& existing, const ImportPlan& plan) {
  std::string bytes = existing.whole_records;
  const std::size_t length = static_cast<std::size_t>(course::kRecordLength);
  for (const auto& change : plan.changes) {
    const course::RecordBytes encoded = course::EncodeCourseRecord(change.update.record);
    // Records lie end to end, so record 2 starts at 2 * length. The encoded size must equal that
    // length, or every later record would shift.
    bytes.replace(change.record * length, length, reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }
  for (const auto& record : plan.courses) {
    const course::RecordBytes encoded = course::EncodeCourseRecord(record);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }
  return bytes;
}

}  // namespace data
