// Adding a course: introduction, identifier, name, date, location, confirmation, and
// the new course appended after the last record with the default ratings.
#include "course/add_course.h"

#include <cstring>
#include <string>

#include "course/course_file.h"
#include "course/field_help.h"
#include "course/main_menu.h"
#include "course/rating_limits.h"
#include "course/work_ratings.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"

namespace course {

namespace {

// Where a pass of the add goes after its last step.
enum class Pass { kStartOver, kEnd, kStored };

// Where a field step goes: the text was taken, the same field is asked again, or the
// whole add starts over (or ends) as the step says.
enum class Field { kTaken, kAskAgain, kStartOver, kEnd };

// Shows the introduction and waits for A. Esc and Q hand over to the menus from their
// very start; every other key is ignored.
void Introduction(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  kit::DrawTitleBar(kit, 3, "A D D   N E W   R E C O R D S", " dd a Record");
  kit::DrawLogo(kit);
  kit::DrawWindow(kit, 10, 10, 13, 68, 14, 2, 0, "");
  kit::PutText(kit, 11, 10, 68, 10, 2, " The information you are about to provide will be used ");
  kit::PutText(kit, 12, 10, 68, 10, 2, " to establish course references for your database.     ");
  for (;;) {
    kit::WaitKey(kit);
    if (kit.LastKey == kit.KeyEsc || kit.LastKey == "Q") throw MenuRestart{};
    if (kit.LastKey == "A") return;
  }
}

// A prompt box: the help of the field, the window with its prompt, and the blank before
// the field; the editor then echoes from (row, column).
void Prompt(CourseProgram& program, int topic, int top, int left, int bottom, int right, int prompt_right,
            std::string_view prompt, int row, int column) {
  kit::Kit& kit = program.kit;
  ShowHelp(program, topic);
  kit::DrawWindow(kit, top, left, bottom, right, 14, 2, 0, "");
  kit::PutText(kit, top + 1, left, prompt_right, 10, 2, prompt);
  kit::EchoAt(kit, row, column - 1, " ");
}

Field AskIdentifier(CourseProgram& program, CourseRecord& buffer) {
  kit::Kit& kit = program.kit;
  constexpr int kRow = 8;
  constexpr int kColumn = 10;
  Prompt(program, 4, 6, 7, 9, 36, 36, " Please Enter Course I.D. #", kRow, kColumn);
  const std::string id = kit::InputNumeric(kit);
  if (id.empty()) {
    kit::ShowError(kit, 2);
    return Field::kEnd;
  }
  kit::CheckLength(kit, kRow, kColumn, id, static_cast<int>(kIdWidth));
  if (kit.LengthExceeded) return Field::kAskAgain;
  // A hit loads the stored course into the buffer; the new course is built afresh
  // below, so nothing of it carries over.
  if (FindCourse(program, id, buffer)) {
    kit::ShowError(kit, 2);
    return Field::kStartOver;
  }
  // The new course starts from nothing: no field of whatever the buffer held before
  // may reach the file.
  buffer = CourseRecord{};
  LSet(buffer.CourseId, kIdWidth, id);
  kit::WriteAt(kit, kRow, kColumn, buffer.CourseId);
  return Field::kTaken;
}

// The name and the location: letters typed into InputAlpha, at most 34 of them.
Field AskText(CourseProgram& program, int topic, int top, int left, int bottom, int right, int prompt_right,
              std::string_view prompt, int row, int column, std::string& field, std::size_t width) {
  kit::Kit& kit = program.kit;
  Prompt(program, topic, top, left, bottom, right, prompt_right, prompt, row, column);
  const std::string text = kit::InputAlpha(kit);
  if (text.empty()) {
    kit::ShowError(kit, 1);
    return Field::kStartOver;
  }
  kit::CheckLength(kit, row, column, text, static_cast<int>(width));
  if (kit.LengthExceeded) return Field::kAskAgain;
  LSet(field, width, text);
  kit::WriteAt(kit, row, column, field);
  return Field::kTaken;
}

// Asks a field until it is taken; says kTaken, kStartOver or kEnd.
template <typename Ask>
Field Repeat(Ask ask) {
  for (;;) {
    Field result = ask();
    if (result != Field::kAskAgain) return result;
  }
}

// The date of record is today's date, shown and never typed.
void StampDate(CourseProgram& program, CourseRecord& buffer) {
  kit::Kit& kit = program.kit;
  kit::DrawWindow(kit, 12, 5, 14, 39, 14, 2, 0, "");
  kit::PutText(kit, 13, 5, 29, 10, 2, " Date of Record -> ");
  const std::string today = program.platform().clock.DateText();
  kit::WriteAt(kit, 13, 27, today);
  LSet(buffer.RecordDate, kDateWidth, today);
}

// True when the user confirms with Y or Enter.
bool Confirmed(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  kit::DrawWindow(kit, 17, 7, 20, 54, 14, 1, 0, " N o t e : ");
  kit::PutText(kit, 18, 8, 54, 10, 1, " Is the information you have just entered ");
  kit::PutText(kit, 19, 8, 50, 10, 1, " accurate, and spelled correct (*Y or N)");
  // The default answer in white, over the same two characters of the line.
  kit::PutText(kit, 19, 41, 44, 15, 1, "*Y");
  kit::Locate(kit, 19, 50);
  const std::string answer = kit::AskYesNo(kit);
  const bool yes = answer != "N";
  kit::WriteAt(kit, 19, 50, yes ? "Y" : "N");
  return yes;
}

// Appends the buffer as the record after the last and gives it its index entry.
void Store(CourseProgram& program, CourseRecord& buffer) {
  StoreWorkRatings(program, buffer);
  buffer.TeeCount = kNewTeeCount;
  LSet(buffer.DeleteMark, kMarkWidth, " ");
  buffer.LastCorrection = 0;
  ++program.CourseCount;
  WriteCourseRecord(program, program.CourseCount, buffer);
  program.CourseIndex.resize(static_cast<std::size_t>(program.CourseCount));
  CourseIndexEntry& entry = IndexEntry(program, program.CourseCount);
  entry.RecordNumber = static_cast<std::int16_t>(program.CourseCount);
  std::memcpy(entry.CourseId.data(), buffer.CourseId.data(), kIdWidth);
}

void StoredNote(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  kit::DrawWindow(kit, 11, 13, 15, 65, 14, 2, 0, " Note: ");
  kit::PutText(kit, 12, 13, 65, 10, 2, " The information you have provided has been put ");
  kit::PutText(kit, 13, 13, 65, 10, 2, " into your golf course database for future use. ");
  kit::PutText(kit, 14, 13, 65, 10, 2, " Press any key to continue. ");
  kit::SetColours(kit, 11, 1);
  kit::WaitKey(kit);
}

// One pass from the introduction to the stored course, or to a start over.
Pass AddPass(CourseProgram& program, CourseRecord& buffer) {
  kit::Kit& kit = program.kit;
  Introduction(program);
  kit::DrawScreenFrame(kit);

  Field result = Repeat([&] { return AskIdentifier(program, buffer); });
  if (result == Field::kEnd) return Pass::kEnd;
  if (result == Field::kStartOver) return Pass::kStartOver;

  result = Repeat([&] {
    return AskText(program, 1, 7, 6, 10, 44, 34, " Please Enter Course Name", 9, 9, buffer.CourseName, kNameWidth);
  });
  if (result != Field::kTaken) return Pass::kStartOver;

  StampDate(program, buffer);

  result = Repeat([&] {
    return AskText(program, 2, 6, 36, 9, 74, 68, " Please Enter Course Location", 8, 39, buffer.CourseLocation,
                   kLocationWidth);
  });
  if (result != Field::kTaken) return Pass::kStartOver;

  // A plain blue patch over the help box, then a moment to read what was entered.
  kit::DrawWindow(kit, 16, 7, 20, 74, 1, 1, 1, "");
  kit::PauseOneSecond(kit);

  program.WorkRatings.fill(kDefaultRating);
  if (!Confirmed(program)) return Pass::kStartOver;

  kit::PauseOneSecond(kit);
  kit::DrawScreenFrame(kit);
  Store(program, buffer);
  StoredNote(program);
  SortIndex(program);
  BuildIndex(program);
  return Pass::kStored;
}

}  // namespace

void AddCourse(CourseProgram& program) {
  // The index has no room for another course, and a record past it would never be
  // indexed.
  if (program.CourseCount >= kIndexRoom) {
    kit::ShowError(program.kit, 5);
    return;
  }
  while (AddPass(program, program.CourseBuffer) == Pass::kStartOver) {
  }
}

}  // namespace course
