#include "course/main_menu.h"

#include "course/add_course.h"
#include "course/browse_courses.h"
#include "course/change_course.h"
#include "course/correct_ratings.h"
#include "course/course_file.h"
#include "course/course_listing.h"
#include "course/menu_bars.h"
#include "course/purge_courses.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"

using namespace kit::colour;

namespace course {

namespace {

enum class Choice { kMainMenu, kManagersMenu };

// Our credits; each fits the 26 columns of its window.
constexpr std::string_view kCredits[3] = {"The TEEWISE office suite", "for today's terminals", "Course database"};

void DrawMainMenu(kit::Kit& kit) {
  kit::DrawTitleBar(kit, "M A I N   M E N U", kMainMenuBar);
  kit::DrawWindow(kit, {.top = 8, .left = 10, .bottom = 11, .right = 31}, {kWhite, kLightGrey}, kBlack,
                  " Welcome To: ");
  kit::PutText(kit, {.row = 9, .left = 10, .right = 32}, {kLightGreen, kLightGrey}, " The  TEEWISE ");
  kit::PutText(kit, {.row = 10, .left = 11, .right = 32}, {kYellow, kLightGrey}, " Course Generator ");
  kit::DrawWindow(kit, {.top = 7, .left = 40, .bottom = 11, .right = 68}, {kLightCyan, kLightGrey}, kBlack,
                  " Program Design: ");
  kit::PutText(kit, {.row = 8, .left = 41, .right = 67}, {kBlue, kLightGrey}, kCredits[0]);
  kit::PutText(kit, {.row = 9, .left = 41, .right = 67}, {kWhite, kLightGrey}, kCredits[1]);
  kit::PutText(kit, {.row = 10, .left = 41, .right = 67}, {kLightGreen, kLightGrey}, kCredits[2]);
  kit::DrawWindow(kit, {.top = 18, .left = 22, .bottom = 21, .right = 58}, {Blinking(kWhite), kRed}, kBlack,
                  " CAUTION: ");
  kit::PutText(kit, {.row = 19, .left = 22, .right = 58}, {kLightMagenta, kRed}, " For  EMERGENCY  SHUTDOWN  . . .");
  kit::PutText(kit, {.row = 20, .left = 22, .right = 58}, {kLightMagenta, kRed}, " Press the  <F2>  Function Key.");
  // Only the key name blinks: "F2" again, over the same letters.
  kit::SetColours(kit, Blinking(kYellow), kRed);
  kit::WriteAt(kit, 20, 37, "F2");
}

void DrawManagersMenu(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  kit::DrawTitleBar(kit, "M G R ' S    M E N U", kManagersMenuBar);
  kit::DrawWindow(kit, {.top = 11, .left = 10, .bottom = 15, .right = 70}, {kYellow, kLightGrey}, kBlack,
                  " Choice Help: ");
  kit::PutText(kit, {.row = 12, .left = 12, .right = 69}, {kLightGreen, kLightGrey},
               " A - Add courses             B - Browse records          ");
  kit::PutText(kit, {.row = 13, .left = 12, .right = 69}, {kLightGreen, kLightGrey},
               " C - Change records          D - Delete marked records   ");
  kit::PutText(kit, {.row = 14, .left = 12, .right = 69}, {kLightGreen, kLightGrey},
               " P - Print records           R - Correct scores/ratings  ");
  kit::DrawWindow(kit, {.top = 19, .left = 9, .bottom = 21, .right = 70}, {kYellow, kMagenta}, kBlack, "");
  // Four blanks hold the place of the count, which is written into them afterwards.
  const std::string gap(4, ' ');
  if (program.CourseCount == 1) {
    kit::PutText(kit, {.row = 20, .left = 10, .right = 70}, {kLightGreen, kMagenta},
                 " There is currently " + gap + " record in the COURSE.DAT file.");
  } else {
    kit::PutText(kit, {.row = 20, .left = 10, .right = 70}, {kLightGreen, kMagenta},
                 " There are currently " + gap + " records in the COURSE.DAT file.");
  }
  kit::WriteAt(kit, 20, 32, AsteriskFilled(program.CourseCount));
}

void StartProgram(CourseProgram& program, const char* name) { program.platform().launcher.Start(name); }

// A course file longer than the index (made outside the program, or by an old copy)
// would otherwise be cut short without a word: the count says 999, and the courses
// after that cannot be browsed, found or listed. Told over the first main menu of the
// run, in the error box, widened for its number.
bool TellOfCoursesBeyondTheRoom(CourseProgram& program) {
  if (program.BeyondRoomTold || program.CourseFileRecords <= kIndexRoom) return false;
  program.BeyondRoomTold = true;
  kit::ShowWideError(program.kit, BeyondRoomMessage(program.CourseFileRecords));
  return true;
}

// One pass of the main menu; says where to go next.
Choice MainMenuPass(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  program.platform().keyboard.traps().EnableAll();
  DrawMainMenu(kit);
  if (TellOfCoursesBeyondTheRoom(program)) return Choice::kMainMenu;
  kit::WaitKey(kit);
  const std::string& key = kit.LastKey;
  if (key == kit.KeyEsc || key == "Q") return Choice::kMainMenu;
  if (key == "P")
    StartProgram(program, "MODP");
  else if (key == "M")
    StartProgram(program, "MODM");
  else if (key == "C")
    return Choice::kManagersMenu;
  else
    kit::ShowError(kit, kit::Message::kCorrectInformationRequired);
  return Choice::kMainMenu;
}

// One pass of the manager's menu; every operation ends on the main menu.
Choice ManagersMenuPass(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  DrawManagersMenu(program);
  kit::WaitKey(kit);
  const std::string key = kit.LastKey;
  const bool empty = program.CourseCount == 0;
  if (key == kit.KeyEsc || key == "Q") return Choice::kMainMenu;
  if (key == "A") {
    AddCourse(program);
  } else if (key == "B" || key == "C" || key == "R") {
    if (empty) {
      kit::ShowError(kit, kit::Message::kNoRecords);
      return Choice::kManagersMenu;
    }
    if (key == "B") BrowseCourses(program);
    if (key == "C") ChangeCourse(program);
    if (key == "R") CorrectRatings(program);
  } else if (key == "P") {
    if (empty) {
      kit::ShowError(kit, kit::Message::kNoRecords);
      return Choice::kManagersMenu;
    }
    if (program.Settings.PrinterReady == "N") {
      kit::ShowError(kit, kit::Message::kNoPrinter);
      return Choice::kManagersMenu;
    }
    PrintCourseListing(program);
  } else if (key == "D") {
    PurgeCourses(program);
  } else {
    kit::ShowError(kit, kit::Message::kImproperSelection);
    return Choice::kManagersMenu;
  }
  return Choice::kMainMenu;
}

}  // namespace

std::string AsteriskFilled(int count) {
  std::string digits = std::to_string(count);
  if (digits.size() >= 4) return digits;
  return std::string(4 - digits.size(), '*') + digits;
}

void EnterMainMenu(CourseProgram& program) {
  for (;;) {
    try {
      BuildIndex(program);
      Choice next = Choice::kMainMenu;
      for (;;) next = next == Choice::kMainMenu ? MainMenuPass(program) : ManagersMenuPass(program);
    } catch (const MenuRestart&) {
      // Back to the very start: the index is built again.
    }
  }
}

}  // namespace course
