/*
 * Asks once for an identifier and looks it up in the index, leaving a hit in CourseBuffer. Nothing
 * here loops: the caller acts on the returned Lookup and decides whether to ask again.
 */
#include "course/course_lookup.h"

#include <string>

#include "course/course_file.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"

using namespace kit::colour;

namespace course {

Lookup AskForCourse(CourseProgram& program, std::string_view title, const kit::MenuBar& menu) {
  kit::Kit& kit = program.kit;
  kit::DrawTitleBar(kit, title, menu);
  kit::DrawWindow(kit, {.top = 6, .left = 7, .bottom = 9, .right = 36}, {kYellow, kGreen}, kBlack, "");
  kit::PutText(kit, {.row = 7, .left = 7, .right = 36}, {kLightGreen, kGreen}, " Please Enter Course I.D. #");
  kit::Locate(kit, 8, 9);
  // Upper-cased here because FindCourse compares the key as given, so "ab1" would miss a course
  // stored as "AB1".
  const std::string id = kit::UpperCaseKey(kit::LineInput(kit, " "));
  if (id.empty()) {
    kit::ShowError(kit, kit::Message::kProperPasswordRequired);
    return Lookup::kNoIdentifier;
  }
  if (!FindCourse(program, id, program.CourseBuffer)) {
    kit::ShowError(kit, kit::Message::kCourseNotFound);
    return Lookup::kNotFound;
  }
  return Lookup::kFound;
}

}  // namespace course
