#include "course/correct_ratings.h"

#include <string>

#include "course/course_card.h"
#include "course/course_file.h"
#include "course/course_lookup.h"
#include "course/menu_bars.h"
#include "course/number_text.h"
#include "course/rating_limits.h"
#include "course/work_ratings.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"

using namespace kit::colour;

namespace course {

namespace {

// Display page of the saved screen.
constexpr int kSavedScreen = 3;

constexpr const char* kTitle = "C O R R E C T   R E C O R D S";

// A rating below this counts as no rating at all.
constexpr float kEmptyRating = 1.0f;

void SaveScreen(CourseProgram& program) { program.platform().screen.CopyPage(0, kSavedScreen); }
void RestoreScreen(CourseProgram& program) { program.platform().screen.CopyPage(kSavedScreen, 0); }

// The number of the rating to correct, 1 to 6, of a rating that may be corrected.
int AskRatingNumber(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    RestoreScreen(program);
    kit::SetColours(kit, kLightCyan, kBlue);
    kit::DrawWindow(kit, {.top = 16, .left = 10, .bottom = 19, .right = 62}, {kYellow, kGreen}, kBlack, "");
    kit::PutText(kit, {.row = 17, .left = 11, .right = 55}, {kLightGreen, kGreen},
                 " Enter # of Course Rating to be corrected:");
    kit::PutText(kit, {.row = 18, .left = 20, .right = 35}, {kYellow, kGreen}, " (i.e. <3>) ");
    kit::Locate(kit, 17, 58);
    const int number = WholeNumber(NumberValue(kit::InputNumeric(kit)));
    SaveScreen(program);
    if (number < 1 || number > kRatingCount) continue;
    // A course whose first rating is empty has never been rated: none of its
    // ratings may be corrected.
    if (program.WorkRatings[0] < kEmptyRating) {
      kit::ShowError(kit, kit::Message::kEmptyAreaChangeNotAllowed);
      RestoreScreen(program);
      continue;
    }
    if (program.WorkRatings[static_cast<std::size_t>(number - 1)] < kEmptyRating) {
      kit::ShowError(kit, kit::Message::kImproperSelection);
      RestoreScreen(program);
      continue;
    }
    return number;
  }
}

// The corrected value of rating `number`, within the limits and confirmed; it is
// held in LastCorrection and the work ratings.
void AskRatingValue(CourseProgram& program, int number) {
  kit::Kit& kit = program.kit;
  for (;;) {
    RestoreScreen(program);
    kit::DrawWindow(kit, {.top = 16, .left = 10, .bottom = 19, .right = 62}, {kYellow, kGreen}, kBlack, "");
    kit::PutText(kit, {.row = 18, .left = 12, .right = 43}, {kLightGreen, kGreen}, " Corrected Course Rating is:");
    const RatingLimits limits = LimitsOf(program.Settings.CourseLength);
    kit::PutText(kit, {.row = 17, .left = 12, .right = 46}, {kYellow, kGreen}, limits.text);
    kit::SetColours(kit, kWhite, kGreen);
    kit::WriteAt(kit, 17, 30, std::to_string(limits.low));
    kit::WriteAt(kit, 17, 41, std::to_string(limits.high));
    kit::EchoAt(kit, 18, 44, " ");
    const float value = SinglePrecision(NumberValue(kit::InputNumeric(kit)));
    program.CourseBuffer.LastCorrection = value;
    program.WorkRatings[static_cast<std::size_t>(number - 1)] = value;
    SaveScreen(program);
    if (!WithinLimits(limits, value)) continue;

    kit::DrawWindow(kit, {.top = 13, .left = 22, .bottom = 15, .right = 55}, {kYellow, kBrown}, kBlack, "");
    kit::PutText(kit, {.row = 14, .left = 23, .right = 51}, {kLightGreen, kBrown}, " Is this correct (*Y or N)");
    kit::PutText(kit, {.row = 14, .left = 42, .right = 45}, {kWhite, kBrown}, "*Y");
    kit::Locate(kit, 14, 52);
    const std::string answer = kit::AskYesNo(kit);
    if (answer == "N") {
      kit::EchoAt(kit, 14, 52, "N");
      continue;
    }
    kit::EchoAt(kit, 14, 52, "Y");
    return;
  }
}

enum class Pass { kEnded, kAnotherCourse };

// The save stage: S writes the course back to the record it was found at; Esc or Q
// leaves the file as it was and asks for another course.
Pass SaveStage(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  kit::DrawTitleBar(kit, kTitle, kSaveRatingsBar);
  kit::SetColours(kit, kLightCyan, kBlue);
  ShowCourseCard(program, program.CourseBuffer);
  for (;;) {
    kit::WaitKey(kit);
    if (kit.LastKey == kit.KeyEsc || kit.LastKey == "Q") return Pass::kAnotherCourse;
    if (kit.LastKey == "S") {
      WriteCourseRecord(program, IndexEntry(program, program.FoundPosition).RecordNumber, program.CourseBuffer);
      BuildIndex(program);
      return Pass::kEnded;
    }
  }
}

}  // namespace

void CorrectRatings(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    const Lookup lookup = AskForCourse(program, kTitle, kCorrectBar);
    if (lookup == Lookup::kNoIdentifier) return;
    if (lookup == Lookup::kNotFound) continue;
    kit::DrawScreenFrame(kit);
    ShowCourseCard(program, program.CourseBuffer);
    SaveScreen(program);
    LoadWorkRatings(program, program.CourseBuffer);

    for (;;) {
      kit::WaitKey(kit);
      if (kit.LastKey == kit.KeyEsc || kit.LastKey == "Q") return;
      if (kit.LastKey == "R") break;
    }
    const int number = AskRatingNumber(program);
    AskRatingValue(program, number);
    kit::PauseOneSecond(kit);
    // A course that holds no tee ratings keeps its six as they are; only the value
    // typed is kept, as its last correction.
    if (program.CourseBuffer.TeeCount >= 1) StoreWorkRatings(program, program.CourseBuffer);
    if (SaveStage(program) == Pass::kEnded) return;
  }
}

}  // namespace course
