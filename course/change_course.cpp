#include "course/change_course.h"

#include <string>

#include "course/course_card.h"
#include "course/course_file.h"
#include "course/course_lookup.h"
#include "course/field_help.h"
#include "course/menu_bars.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"

using namespace kit::colour;

namespace course {

namespace {

// Display pages of the two saved screens: the card as last drawn, and the card with
// the choice window, taken when an identifier change begins.
constexpr int kCardCopy = 2;
constexpr int kLetterCopy = 1;

constexpr const char* kTitle = "C H A N G E   R E C O R D S";

// How a field change ended.
enum class Change {
  kDone,       // the buffer holds the new field
  kRefused,    // the identifier is taken: back to the choice, nothing changed
  kStartOver,  // an empty entry: the whole operation again, unsaved changes lost
};

void SaveScreen(CourseProgram& program, int page) { program.platform().screen.CopyPage(0, page); }
void RestoreScreen(CourseProgram& program, int page) { program.platform().screen.CopyPage(page, 0); }

Change ChangeIdentifier(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  // Saved once, as the change begins: when a too long identifier starts it again, the
  // screen holds the identifier window and the length box, which a duplicate must not
  // bring back.
  SaveScreen(program, kLetterCopy);
  for (;;) {
    RestoreScreen(program, kCardCopy);
    ShowHelp(program, HelpTopic::kCourseId);
    kit::DrawWindow(kit, {.top = 10, .left = 14, .bottom = 13, .right = 49}, {kYellow, kGreen}, kBlack, "");
    kit::PutText(kit, {.row = 11, .left = 14, .right = 49}, {kLightGreen, kGreen}, " Please Enter A New Course I.D #");
    kit::EchoAt(kit, 12, 16, " ");
    const std::string id = kit::InputNumeric(kit);
    if (id.empty()) {
      kit::ShowError(kit, kit::Message::kCorrectInformationRequired);
      return Change::kStartOver;
    }
    kit::CheckLength(kit, 12, 17, id, static_cast<int>(kIdWidth));
    if (kit.LengthExceeded) continue;
    // The index still holds the identifiers as saved, the course's own among them, so
    // a course can never be given an identifier that another course bears on file.
    if (IndexHolds(program, id)) {
      kit::ShowError(kit, kit::Message::kProperPasswordRequired);
      RestoreScreen(program, kLetterCopy);
      return Change::kRefused;
    }
    LSet(program.CourseBuffer.CourseId, kIdWidth, id);
    return Change::kDone;
  }
}

// The name and the location are asked for the same way, in windows of their own.
struct TextField {
  HelpTopic help_topic;
  int window_right;
  int prompt_left;
  int prompt_right;
  const char* prompt;
  std::string CourseRecord::*field;
  std::size_t width;
};

constexpr TextField kNameField = {.help_topic = HelpTopic::kCourseName,
                                  .window_right = 66,
                                  .prompt_left = 29,
                                  .prompt_right = 61,
                                  .prompt = " Please Enter New Course Name",
                                  .field = &CourseRecord::CourseName,
                                  .width = kNameWidth};
constexpr TextField kLocationField = {.help_topic = HelpTopic::kCourseLocation,
                                      .window_right = 67,
                                      .prompt_left = 30,
                                      .prompt_right = 66,
                                      .prompt = " Please Enter New Course Location",
                                      .field = &CourseRecord::CourseLocation,
                                      .width = kLocationWidth};

Change ChangeText(CourseProgram& program, const TextField& field) {
  kit::Kit& kit = program.kit;
  for (;;) {
    RestoreScreen(program, kCardCopy);
    ShowHelp(program, field.help_topic);
    kit::DrawWindow(kit, {.top = 8, .left = 28, .bottom = 11, .right = field.window_right}, {kYellow, kGreen}, kBlack,
                    "");
    kit::PutText(kit, {.row = 9, .left = field.prompt_left, .right = field.prompt_right}, {kLightGreen, kGreen},
                 field.prompt);
    kit::EchoAt(kit, 10, 30, " ");
    const std::string text = kit::InputAlpha(kit);
    if (text.empty()) {
      kit::ShowError(kit, kit::Message::kCorrectInformationRequired);
      return Change::kStartOver;
    }
    kit::CheckLength(kit, 10, 31, text, static_cast<int>(field.width));
    if (kit.LengthExceeded) continue;
    LSet(program.CourseBuffer.*field.field, field.width, text);
    return Change::kDone;
  }
}

Change ChangeDate(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    RestoreScreen(program, kCardCopy);
    ShowHelp(program, HelpTopic::kRecordDate);
    kit::DrawWindow(kit, {.top = 11, .left = 14, .bottom = 14, .right = 52}, {kYellow, kGreen}, kBlack, "");
    kit::PutText(kit, {.row = 12, .left = 16, .right = 40}, {kLightGreen, kGreen}, " Please Enter New Date");
    const std::string today = program.platform().clock.DateText();
    kit::PutText(kit, {.row = 13, .left = 15, .right = 50}, {kLightGreen, kGreen}, " <Enter> = " + today);
    kit::PutText(kit, {.row = 13, .left = 24, .right = 30}, {kWhite, kGreen}, "Enter");
    kit::Locate(kit, 12, 40);
    // Dates are taken as typed, in any form and case.
    std::string date = kit::LineInput(kit, " ");
    if (date.empty()) {
      date = today;
      kit::WriteAt(kit, 12, 41, date);
      kit::PauseOneSecond(kit);
    }
    kit::CheckLength(kit, 13, 41, date, static_cast<int>(kDateWidth));
    if (kit.LengthExceeded) continue;
    LSet(program.CourseBuffer.RecordDate, kDateWidth, date);
    return Change::kDone;
  }
}

// The save stage: S writes the course back where it was read from; Esc or Q leaves
// the file as it was.
void SaveStage(CourseProgram& program, int record_under_change) {
  kit::Kit& kit = program.kit;
  kit::DrawTitleBar(kit, kTitle, kSaveRecordBar);
  ShowCourseCard(program, program.CourseBuffer);
  for (;;) {
    kit::WaitKey(kit);
    if (kit.LastKey == kit.KeyEsc || kit.LastKey == "Q") return;
    if (kit.LastKey == "S") {
      WriteCourseRecord(program, record_under_change, program.CourseBuffer);
      // A changed identifier takes its sorted place.
      BuildIndex(program);
      return;
    }
  }
}

enum class Pass { kEnded, kStartOver };

// From the choice of a field to the end of the operation, for the course in the
// buffer, read from `record_under_change`.
Pass ChangeFields(CourseProgram& program, int record_under_change) {
  kit::Kit& kit = program.kit;
  for (;;) {
    kit::DrawWindow(kit, {.top = 17, .left = 15, .bottom = 20, .right = 61}, {kYellow, kGreen}, kBlack, " Note: ");
    kit::PutText(kit, {.row = 19, .left = 15, .right = 63}, {kYellow, kGreen}, " or Press <Enter> to continue . . ");
    kit::PutText(kit, {.row = 18, .left = 15, .right = 63}, {kYellow, kGreen}, " Select appropriate letter to change ");
    kit::Locate(kit, 19, 53);
    // The letter must stand alone: "NAME" is no choice.
    const std::string letter = kit::UpperCaseKey(kit::LineInput(kit, ""));
    Change change;
    if (letter == "I") {
      change = ChangeIdentifier(program);
    } else if (letter == "N") {
      change = ChangeText(program, kNameField);
    } else if (letter == "D") {
      change = ChangeDate(program);
    } else if (letter == "L") {
      change = ChangeText(program, kLocationField);
    } else if (letter.empty()) {
      SaveStage(program, record_under_change);
      return Pass::kEnded;
    } else {
      kit::ShowError(kit, kit::Message::kCorrectInformationRequired);
      RestoreScreen(program, kCardCopy);
      continue;
    }
    if (change == Change::kStartOver) return Pass::kStartOver;
    if (change == Change::kDone) {
      kit::DrawWindow(kit, {.top = 16, .left = 7, .bottom = 20, .right = 71}, {kBlue, kBlue}, kBlue, "");
      ShowCourseCard(program, program.CourseBuffer);
      SaveScreen(program, kCardCopy);
    }
  }
}

}  // namespace

void ChangeCourse(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    const Lookup lookup = AskForCourse(program, kTitle, kChangeBar);
    if (lookup == Lookup::kNoIdentifier) return;
    if (lookup == Lookup::kNotFound) continue;
    // Held for the whole change: later searches of the index move FoundPosition.
    const int record_under_change = IndexEntry(program, program.FoundPosition).RecordNumber;
    kit::DrawScreenFrame(kit);
    ShowCourseCard(program, program.CourseBuffer);
    SaveScreen(program, kCardCopy);
    kit::PauseOneSecond(kit);
    if (ChangeFields(program, record_under_change) == Pass::kEnded) return;
  }
}

}  // namespace course
