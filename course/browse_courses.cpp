#include "course/browse_courses.h"

#include <string>

#include "course/course_card.h"
#include "course/course_file.h"
#include "course/menu_bars.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"
#include "pc/keys.h"

using namespace kit::colour;

namespace course {

namespace {

// How a browse pass ended: the user left it, or a wrong key sends it back to the first
// course.
enum class Browse { kEnd, kFromTheFirst };

// A number as the position line shows it: one leading blank, no trailing one.
std::string Spaced(int number) { return " " + std::to_string(number); }

bool IsExtendedKey(const CourseProgram& program, const std::string& key, std::uint8_t scan_code) {
  return key == program.ExtendedKeyPrefix + static_cast<char>(scan_code);
}

Browse BrowsePass(CourseProgram& program, CourseRecord& buffer) {
  kit::Kit& kit = program.kit;
  kit::DrawTitleBar(kit, "B R O W S E   R E C O R D S", kBrowseBar);
  program.BrowsePosition = 1;
  for (;;) {
    if (!FindCourse(program, IndexedId(program, program.BrowsePosition), buffer)) {
      kit::ShowError(kit, kit::Message::kCourseNotFound);
      return Browse::kEnd;
    }
    kit::SetColours(kit, kLightCyan, kBlue);
    ShowCourseCard(program, buffer);
    kit::PutText(kit, {.row = 16, .left = 26, .right = 54}, {kBrown, kBlack},
                 "Record Number: " + Spaced(program.BrowsePosition) + " of " + Spaced(program.CourseCount));
    kit::SetColours(kit, kLightCyan, kBlue);
    kit::WaitKey(kit);
    const std::string key = kit.LastKey;
    if (key == kit.KeyEsc || key == "Q") return Browse::kEnd;
    if (IsExtendedKey(program, key, pc::scan::kPgDn)) {
      ++program.BrowsePosition;
    } else if (IsExtendedKey(program, key, pc::scan::kPgUp)) {
      --program.BrowsePosition;
    } else if (key == "M" || key == "U") {
      MarkCourse(program, buffer);
      kit::DrawScreenFrame(kit);
    } else {
      kit::ShowError(kit, kit::Message::kImproperSelection);
      return Browse::kFromTheFirst;
    }
    // Paging runs round the index.
    if (program.BrowsePosition > program.CourseCount) program.BrowsePosition = 1;
    if (program.BrowsePosition < 1) program.BrowsePosition = program.CourseCount;
  }
}

}  // namespace

void BrowseCourses(CourseProgram& program) {
  while (BrowsePass(program, program.CourseBuffer) == Browse::kFromTheFirst) {
  }
}

void MarkCourse(CourseProgram& program, CourseRecord& buffer) {
  kit::Kit& kit = program.kit;
  const bool unmark = kit.LastKey == "U";
  if (!unmark && kit.LastKey != "M") return;
  LSet(buffer.DeleteMark, kMarkWidth, unmark ? " " : "*");
  // The index holds no marks: only the record where the lookup found the course is written.
  WriteCourseRecord(program, IndexEntry(program, program.FoundPosition).RecordNumber, buffer);
  ShowCourseCard(program, buffer);
  kit::DrawWindow(kit, {.top = 18, .left = 18, .bottom = 20, .right = 62}, {kWhite, kLightGrey}, kBlack, " Note: ");
  kit::PutText(kit, {.row = 19, .left = 18, .right = 62}, {kLightGreen, kLightGrey},
               unmark ? " Record is now  UNMARKED  from deletion !" : " Record is now  MARKED  for deletion !");
  kit::PauseOneSecond(kit);
}

}  // namespace course
