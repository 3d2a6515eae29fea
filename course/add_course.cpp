// Adding a course: introduction, identifier, name, date, location, confirmation, and
// the new course appended after the last record with the default ratings.
#include "course/add_course.h"

#include <cstring>
#include <string>

#include "course/course_file.h"
#include "course/field_help.h"
#include "course/main_menu.h"
#include "course/menu_bars.h"
#include "course/rating_limits.h"
#include "course/work_ratings.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"

using namespace kit::colour;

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
  kit::DrawTitleBar(kit, "A D D   N E W   R E C O R D S", kAddBar);
  kit::DrawLogo(kit);
  kit::DrawWindow(kit, {.top = 10, .left = 10, .bottom = 13, .right = 68}, {kYellow, kGreen}, kBlack, "");
  kit::PutText(kit, {.row = 11, .left = 10, .right = 68}, {kLightGreen, kGreen},
               " The information you are about to provide will be used ");
  kit::PutText(kit, {.row = 12, .left = 10, .right = 68}, {kLightGreen, kGreen},
               " to establish course references for your database.     ");
  for (;;) {
    kit::WaitKey(kit);
    if (kit.LastKey == kit.KeyEsc || kit.LastKey == "Q") throw MenuRestart{};
    if (kit.LastKey == "A") return;
  }
}

// A field's prompt box: the box, the prompt centred on the box's second row between
// its left edge and `prompt_right`, and where the editor echoes the field.
struct PromptBox {
  HelpTopic help_topic;
  kit::Box box;
  int prompt_right;
  std::string_view prompt;
  int row;
  int column;
};

constexpr PromptBox kIdentifierPrompt{.help_topic = HelpTopic::kCourseId,
                                      .box = {.top = 6, .left = 7, .bottom = 9, .right = 36},
                                      .prompt_right = 36,
                                      .prompt = " Please Enter Course I.D. #",
                                      .row = 8,
                                      .column = 10};
constexpr PromptBox kNamePrompt{.help_topic = HelpTopic::kCourseName,
                                .box = {.top = 7, .left = 6, .bottom = 10, .right = 44},
                                .prompt_right = 34,
                                .prompt = " Please Enter Course Name",
                                .row = 9,
                                .column = 9};
constexpr PromptBox kLocationPrompt{.help_topic = HelpTopic::kCourseLocation,
                                    .box = {.top = 6, .left = 36, .bottom = 9, .right = 74},
                                    .prompt_right = 68,
                                    .prompt = " Please Enter Course Location",
                                    .row = 8,
                                    .column = 39};

// The help of the field, the window with its prompt, and the blank before the field;
// the editor then echoes from (row, column).
void Prompt(CourseProgram& program, const PromptBox& prompt) {
  kit::Kit& kit = program.kit;
  ShowHelp(program, prompt.help_topic);
  kit::DrawWindow(kit, prompt.box, {kYellow, kGreen}, kBlack, "");
  kit::PutText(kit, {.row = prompt.box.top + 1, .left = prompt.box.left, .right = prompt.prompt_right},
               {kLightGreen, kGreen}, prompt.prompt);
  kit::EchoAt(kit, prompt.row, prompt.column - 1, " ");
}

Field AskIdentifier(CourseProgram& program, CourseRecord& buffer) {
  kit::Kit& kit = program.kit;
  constexpr int kRow = kIdentifierPrompt.row;
  constexpr int kColumn = kIdentifierPrompt.column;
  Prompt(program, kIdentifierPrompt);
  const std::string id = kit::InputNumeric(kit);
  if (id.empty()) {
    kit::ShowError(kit, kit::Message::kProperPasswordRequired);
    return Field::kEnd;
  }
  kit::CheckLength(kit, kRow, kColumn, id, static_cast<int>(kIdWidth));
  if (kit.LengthExceeded) return Field::kAskAgain;
  // A hit loads the stored course into the buffer; the new course is built afresh
  // below, so nothing of it carries over.
  if (FindCourse(program, id, buffer)) {
    kit::ShowError(kit, kit::Message::kProperPasswordRequired);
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
Field AskText(CourseProgram& program, const PromptBox& prompt, std::string& field, std::size_t width) {
  kit::Kit& kit = program.kit;
  const int row = prompt.row;
  const int column = prompt.column;
  Prompt(program, prompt);
  const std::string text = kit::InputAlpha(kit);
  if (text.empty()) {
    kit::ShowError(kit, kit::Message::kCorrectInformationRequired);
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
  kit::DrawWindow(kit, {.top = 12, .left = 5, .bottom = 14, .right = 39}, {kYellow, kGreen}, kBlack, "");
  kit::PutText(kit, {.row = 13, .left = 5, .right = 29}, {kLightGreen, kGreen}, " Date of Record -> ");
  const std::string today = program.platform().clock.DateText();
  kit::WriteAt(kit, 13, 27, today);
  LSet(buffer.RecordDate, kDateWidth, today);
}

// True when the user confirms with Y or Enter.
bool Confirmed(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  kit::DrawWindow(kit, {.top = 17, .left = 7, .bottom = 20, .right = 54}, {kYellow, kBlue}, kBlack, " N o t e : ");
  kit::PutText(kit, {.row = 18, .left = 8, .right = 54}, {kLightGreen, kBlue},
               " Is the information you have just entered ");
  kit::PutText(kit, {.row = 19, .left = 8, .right = 50}, {kLightGreen, kBlue},
               " accurate, and spelled correct (*Y or N)");
  // The default answer in white, over the same two characters of the line.
  kit::PutText(kit, {.row = 19, .left = 41, .right = 44}, {kWhite, kBlue}, "*Y");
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
  kit::DrawWindow(kit, {.top = 11, .left = 13, .bottom = 15, .right = 65}, {kYellow, kGreen}, kBlack, " Note: ");
  kit::PutText(kit, {.row = 12, .left = 13, .right = 65}, {kLightGreen, kGreen},
               " The information you have provided has been put ");
  kit::PutText(kit, {.row = 13, .left = 13, .right = 65}, {kLightGreen, kGreen},
               " into your golf course database for future use. ");
  kit::PutText(kit, {.row = 14, .left = 13, .right = 65}, {kLightGreen, kGreen}, " Press any key to continue. ");
  kit::SetColours(kit, kLightCyan, kBlue);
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

  result = Repeat([&] { return AskText(program, kNamePrompt, buffer.CourseName, kNameWidth); });
  if (result != Field::kTaken) return Pass::kStartOver;

  StampDate(program, buffer);

  result = Repeat([&] { return AskText(program, kLocationPrompt, buffer.CourseLocation, kLocationWidth); });
  if (result != Field::kTaken) return Pass::kStartOver;

  // A plain blue patch over the help box, then a moment to read what was entered.
  kit::DrawWindow(kit, {.top = 16, .left = 7, .bottom = 20, .right = 74}, {kBlue, kBlue}, kBlue, "");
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
    kit::ShowError(program.kit, kit::Message::kChangeNotAllowed);
    return;
  }
  while (AddPass(program, program.CourseBuffer) == Pass::kStartOver) {
  }
}

}  // namespace course
