/*
 * Puts an ImportPlan into words for the user, without changing it or writing any file. The line
 * functions give the detail of each change or addition, and the two sum functions give one closing
 * sentence, for a dry run or a finished import. The total comes from the caller, which must count
 * the stored courses and the additions together.
 */
#include "data/import_report.h"

#include "course/course_file.h"
#include "data/wording.h"

namespace data {

namespace {

// These columns hold free text, so they are quoted in a change line; the others are shown bare.
bool IsText(std::size_t column) { return column == kName || column == kLocation || column == kDate; }

// A text as a CSV writes it: in double quotes, a quote inside doubled.
std::string InQuotes(const std::string& text) {
  // Pine "Old" becomes "Pine ""Old""". With the quotes, an empty text or one ending in blanks
  // stays visible.
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Shown(std::size_t column, const std::string& text) { return IsText(column) ? InQuotes(text) : text; }

}  // namespace

std::string ChangeLines(const ImportPlan& plan) {
  std::string lines;
  for (const auto& change : plan.changes) {
    // A course with three changed fields gives three lines, each starting with its identifier so
    // that it can be read alone.
    for (const auto& field : change.update.changes) {
      lines += change.id + ": " + kColumns[field.column] + " " + Shown(field.column, field.before) + " -> " +
               Shown(field.column, field.after) + "\n";
    }
  }
  return lines;
}

std::string AdditionLines(const ImportPlan& plan) {
  std::string lines;
  for (const auto& course : plan.courses) {
    // The columns are indexed by the same constants as the header's, so a new course is shown in
    // its column form.
    const auto columns = CourseColumns(course);
    lines += columns[kId] + ": new course " + InQuotes(columns[kName]) + ", " + InQuotes(columns[kLocation]) + "\n";
  }
  return lines;
}

std::string WouldDoText(const ImportPlan& plan, std::size_t total) {
  const std::string file = course::kCourseFileName;
  const std::string holds = ", which would hold " + std::to_string(total) + "; nothing written\n";
  // Tested first, so that below, one empty list means the other has something in it. The total is
  // left out because nothing would change.
  if (plan.changes.empty() && plan.courses.empty()) return "Nothing would change in " + file + "; nothing written\n";
  if (plan.changes.empty()) return Counted(plan.courses.size(), "course") + " would be added to " + file + holds;
  if (plan.courses.empty()) return Counted(plan.changes.size(), "course") + " would be changed in " + file + holds;
  return Counted(plan.changes.size(), "course") + " would be changed and " + std::to_string(plan.courses.size()) +
         " added in " + file + holds;
}

// Takes the same four cases in the same order as WouldDoText; a new case belongs in both, or a dry
// run and its import would tell different stories.
std::string DoneText(const ImportPlan& plan, std::size_t total) {
  const std::string file = course::kCourseFileName;
  const std::string holds = ", which now holds " + std::to_string(total) + "\n";
  if (plan.changes.empty() && plan.courses.empty())
    return "Nothing to add or change in " + file + "; nothing written\n";
  if (plan.changes.empty()) return "Added " + Counted(plan.courses.size(), "course") + " to " + file + holds;
  if (plan.courses.empty()) return "Changed " + Counted(plan.changes.size(), "course") + " in " + file + holds;
  return "Changed " + Counted(plan.changes.size(), "course") + " and added " + std::to_string(plan.courses.size()) +
         " in " + file + holds;
}

}  // namespace data
