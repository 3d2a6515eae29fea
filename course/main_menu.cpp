#include "course/main_menu.h"

#include "course/add_course.h"
#include "course/browse_courses.h"
#include "course/change_course.h"
#include "course/correct_ratings.h"
#include "course/course_file.h"
#include "course/course_listing.h"
#include "course/purge_courses.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"

namespace course {

namespace {

enum class Choice { kMainMenu, kManagersMenu };

// Our credits; each fits the 26 columns of its window.
constexpr std::string_view kCredits[3] = {"The TEEWISE office suite", "for today's terminals", "Course database"};

void DrawMainMenu(kit::Kit& kit) {
  kit::DrawTitleBar(kit, 1, "M A I N   M E N U", " ontinue   layer Module   anager Module");
  kit::DrawWindow(kit, 8, 10, 11, 31, 15, 7, 0, " Welcome To: ");
  kit::PutText(kit, 9, 10, 32, 10, 7, " The  TEEWISE ");
  kit::PutText(kit, 10, 11, 32, 14, 7, " Course Generator ");
  kit::DrawWindow(kit, 7, 40, 11, 68, 11, 7, 0, " Program Design: ");
  kit::PutText(kit, 8, 41, 67, 1, 7, kCredits[0]);
  kit::PutText(kit, 9, 41, 67, 15, 7, kCredits[1]);
  kit::PutText(kit, 10, 41, 67, 10, 7, kCredits[2]);
  kit::DrawWindow(kit, 18, 22, 21, 58, 31, 4, 0, " CAUTION: ");
  kit::PutText(kit, 19, 22, 58, 13, 4, " For  EMERGENCY  SHUTDOWN  . . .");
  kit::PutText(kit, 20, 22, 58, 13, 4, " Press the  <F2>  Function Key.");
  // Only the key name blinks: "F2" again, over the same letters.
  kit::SetColours(kit, 30, 4);
  kit::WriteAt(kit, 20, 37, "F2");
}

void DrawManagersMenu(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  kit::DrawTitleBar(kit, 12, "M G R ' S    M E N U", " dd   rowse   hange  Co rect   rint   elete");
  kit::DrawWindow(kit, 11, 10, 15, 70, 14, 7, 0, " Choice Help: ");
  kit::PutText(kit, 12, 12, 69, 10, 7, " A - Add courses             B - Browse records          ");
  kit::PutText(kit, 13, 12, 69, 10, 7, " C - Change records          D - Delete marked records   ");
  kit::PutText(kit, 14, 12, 69, 10, 7, " P - Print records           R - Correct scores/ratings  ");
  kit::DrawWindow(kit, 19, 9, 21, 70, 14, 5, 0, "");
  // Four blanks hold the place of the count, which is written into them afterwards.
  const std::string gap(4, ' ');
  if (program.CourseCount == 1) {
    kit::PutText(kit, 20, 10, 70, 10, 5, " There is currently " + gap + " record in the COURSE.DAT file.");
  } else {
    kit::PutText(kit, 20, 10, 70, 10, 5, " There are currently " + gap + " records in the COURSE.DAT file.");
  }
  kit::WriteAt(kit, 20, 32, AsteriskFilled(program.CourseCount));
}

void StartProgram(CourseProgram& program, const char* name) { program.platform().launcher.Start(name); }

// One pass of the main menu; says where to go next.
Choice MainMenuPass(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  program.platform().keyboard.traps().EnableAll();
  DrawMainMenu(kit);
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
    kit::ShowError(kit, 1);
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
      kit::ShowError(kit, 6);
      return Choice::kManagersMenu;
    }
    if (key == "B") BrowseCourses(program);
    if (key == "C") ChangeCourse(program);
    if (key == "R") CorrectRatings(program);
  } else if (key == "P") {
    if (empty) {
      kit::ShowError(kit, 6);
      return Choice::kManagersMenu;
    }
    if (program.Settings.PrinterReady == "N") {
      kit::ShowError(kit, 7);
      return Choice::kManagersMenu;
    }
    PrintCourseListing(program);
  } else if (key == "D") {
    PurgeCourses(program);
  } else {
    kit::ShowError(kit, 8);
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
