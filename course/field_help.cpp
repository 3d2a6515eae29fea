/*
 * Draws a help window with the two lines a table holds for the topic, or a single line saying
 * there is none. The window comes first because the text is written over it, and the colours are
 * set last for whatever the caller writes next.
 */
#include "course/field_help.h"

#include <string_view>

#include "kit/window.h"

using namespace kit::colour;

namespace course {

namespace {

struct HelpLines {
  HelpTopic topic;
  std::string_view first;
  std::string_view second;
};

// A topic gets its help from a row here alone; a value without a row falls through to the no-help
// line in ShowHelp.
constexpr HelpLines kTopics[] = {
    {HelpTopic::kCourseName, " Course Name limited to 34 characters!", " Example: Augusta National Golf Course"},
    {HelpTopic::kCourseLocation, " Course Location limited to 34 characters!", " Example: Augusta, Georgia "},
    {HelpTopic::kCourseRating, " Course Rating limited to 4 characters!", " Example: 68.8 "},
    {HelpTopic::kCourseId, " Course I.D. # limited to 4 characters!", " Example: 1234 "},
    {HelpTopic::kRecordDate, " Course Date limited to 10 characters!", " Example: 12-24-1990  (MM-DD-YYYY) "},
};

}  // namespace

void ShowHelp(CourseProgram& program, HelpTopic topic) {
  kit::Kit& kit = program.kit;
  kit::DrawWindow(kit, {.top = 16, .left = 7, .bottom = 20, .right = 71}, {kYellow, kBlue}, kBlack, " H E L P : ");
  // The span reaches one column past the box, so the lines sit one column right of
  // its centre.
  const HelpLines* found = nullptr;
  // The pointer stays null for a topic without a row, such as number 5, and otherwise points into
  // the constant table, so it is still valid after the loop.
  for (const auto& entry : kTopics) {
    if (entry.topic == topic) found = &entry;
  }
  if (found) {
    kit::PutText(kit, {.row = 17, .left = 8, .right = 72}, {kLightGreen, kBlue}, found->first);
    kit::PutText(kit, {.row = 18, .left = 8, .right = 72}, {kLightGreen, kBlue}, found->second);
  } else {
    kit::PutText(kit, {.row = 18, .left = 8, .right = 72}, {kLightGreen, kBlue},
                 " There is no Help available for that function ! ");
  }
  kit::SetColours(kit, kLightCyan, kBlue);
}

}  // namespace course
