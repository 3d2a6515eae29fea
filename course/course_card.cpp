/*
 * Draws the course card from the record it is handed and reads no file, so a caller can show edits
 * not yet saved by passing its buffer. The window and labels go down first, then the field values,
 * then the six ratings, placed by a fixed table.
 */
#include "course/course_card.h"

#include <string>

#include "course/rating_text.h"
#include "kit/window.h"

using namespace kit::colour;

namespace course {

namespace {

struct Tee {
  const char* label;
  int colour;
  int row;
  int label_column;
  int value_column;
};

// The order is that of the record's ratings: entry k labels Ratings[k], so "BLU / 3:" at index 2
// shows Ratings[2].
constexpr Tee kTees[kRatingCount] = {
    {"RED / 1:", kLightRed, 13, 16, 25}, {"YEL / 2:", kYellow, 13, 33, 42},    {"BLU / 3:", kLightBlue, 13, 50, 59},
    {"WHT / 4:", kWhite, 14, 16, 25},    {"SLV / 5:", kLightCyan, 14, 33, 42}, {"GLD / 6:", kLightGreen, 14, 50, 59},
};

}  // namespace

void ShowCourseCard(CourseProgram& program, const CourseRecord& record) {
  kit::Kit& kit = program.kit;
  kit::DrawWindow(kit, {.top = 8, .left = 12, .bottom = 15, .right = 68}, {kBlue, kLightGrey}, kBlack, "");
  kit::WriteAt(kit, 9, 14, " Course I.D. : ");
  kit::WriteAt(kit, 9, 42, " Date : ");
  kit::WriteAt(kit, 10, 14, " Course Name : ");
  kit::WriteAt(kit, 11, 14, " Course Loc. : ");
  kit::WriteAt(kit, 12, 14, std::string(52, '-'));

  kit::SetColours(kit, kRed, kLightGrey);
  kit::WriteAt(kit, 9, 51, record.RecordDate);
  kit::SetColours(kit, kWhite, kLightGrey);
  kit::WriteAt(kit, 9, 30, record.CourseId);
  kit::WriteAt(kit, 10, 30, record.CourseName);
  kit::WriteAt(kit, 11, 30, record.CourseLocation);

  // Written after the dashes of row 12, which would otherwise overwrite it.
  kit::PutText(kit, {.row = 12, .left = 25, .right = 55}, {kMagenta, kLightGrey}, " Course Ratings: ");
  for (const Tee& tee : kTees) {
    kit::SetColours(kit, tee.colour, kLightGrey);
    kit::WriteAt(kit, tee.row, tee.label_column, tee.label);
  }
  // Set once after the coloured labels, so that the values share one colour, which stays set on
  // return.
  kit::SetColours(kit, kBlue, kLightGrey);
  for (int k = 0; k < kRatingCount; ++k) {
    const Tee& tee = kTees[k];
    kit::WriteAt(kit, tee.row, tee.value_column, RatingText(record.Ratings[static_cast<std::size_t>(k)]));
  }
}

}  // namespace course
