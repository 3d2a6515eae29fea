#include "course/field_help.h"

#include <string_view>

#include "kit/window.h"

namespace course {

namespace {

struct HelpTopic {
  int topic;
  std::string_view first;
  std::string_view second;
};

constexpr HelpTopic kTopics[] = {
    {1, " Course Name limited to 34 characters!", " Example: Augusta National Golf Course"},
    {2, " Course Location limited to 34 characters!", " Example: Augusta, Georgia "},
    {3, " Course Rating limited to 4 characters!", " Example: 68.8 "},
    {4, " Course I.D. # limited to 4 characters!", " Example: 1234 "},
    {6, " Course Date limited to 10 characters!", " Example: 12-24-1990  (MM-DD-YYYY) "},
};

}  // namespace

void ShowHelp(CourseProgram& program, int topic) {
  kit::Kit& kit = program.kit;
  kit::DrawWindow(kit, 16, 7, 20, 71, 14, 1, 0, " H E L P : ");
  // The span reaches one column past the box, so the lines sit one column right of
  // its centre.
  const HelpTopic* found = nullptr;
  for (const auto& entry : kTopics) {
    if (entry.topic == topic) found = &entry;
  }
  if (found) {
    kit::PutText(kit, 17, 8, 72, 10, 1, found->first);
    kit::PutText(kit, 18, 8, 72, 10, 1, found->second);
  } else {
    kit::PutText(kit, 18, 8, 72, 10, 1, " There is no Help available for that function ! ");
  }
  kit::SetColours(kit, 11, 1);
}

}  // namespace course
