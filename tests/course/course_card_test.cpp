// The course card and the field help boxes, cell by cell.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "course/course_card.h"
#include "course/field_help.h"
#include "course/rating_text.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

class CardTest : public CourseTest {};

TEST(RatingTextTest, FourCharactersOrAPercentSignBeforeTheWholeValue) {
  struct Case {
    float rating;
    const char* text;
  };
  const Case cases[] = {
      {70.0f, "70.0"},
      {68.84f, "68.8"},
      {44.0f, "44.0"},
      {0.0f, " 0.0"},
      {5.0f, " 5.0"},
      {-9.9f, "-9.9"},
      {99.94f, "99.9"},
      {100.0f, "%100.0"},
      {-10.0f, "%-10.0"},
      {1e30f, "%1E+30"},
      {std::numeric_limits<float>::quiet_NaN(), "%NaN"},
      {std::numeric_limits<float>::infinity(), "%Inf"},
      // Rounded on the shortest decimal form, halves away from zero: 72.35f is stored
      // as 72.3499985 and 64.25f exactly, yet both go up, where rounding the stored
      // value to the even digit gave "72.3" and "64.2"; 72.349f stays down.
      {64.25f, "64.3"},
      {72.35f, "72.4"},
      {-0.05f, "-0.1"},
      {0.05f, " 0.1"},
      {-64.25f, "%-64.3"},
      {72.349f, "72.3"},
      {72.25f, "72.3"},
      {70.45f, "70.5"},
      {0.04f, " 0.0"},
      {0.0049f, " 0.0"},
      {99.95f, "%100.0"},
      {9.95f, "10.0"},
      {68.85f, "68.9"},
      {26.65f, "26.7"},
      {1234.56f, "%1234.6"},
      // The widest rounded form that still fits beside its percent sign has seven
      // characters; one of eight goes to the short exponent form.
      {-12345.6f, "%-1E+04"},
      {123456.7f, "%1E+05"},
      {12345.6f, "%12345.6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(course::RatingText(c.rating), c.text) << c.rating;
    EXPECT_LE(course::RatingText(c.rating).size(), 8u);
  }
}

TEST_F(CardTest, ShowsEveryEditedFieldAtItsCells) {
  course::CourseRecord record = Course("12", std::string(34, 'N'), "AUGUSTA, GEORGIA", true);
  record.Ratings = {70.0f, 44.0f, 0.0f, 68.84f, std::numeric_limits<float>::quiet_NaN(), 71.0f};
  record.TeeCount = 6;
  record.LastCorrection = 55.5f;
  course::ShowCourseCard(program, record);

  EXPECT_EQ(CellAt(8, 12).character, 0xC9);
  EXPECT_EQ(CellAt(8, 12).foreground, 1);
  EXPECT_EQ(CellAt(8, 12).background, 7);
  EXPECT_EQ(CellAt(15, 68).character, 0xBC);
  EXPECT_EQ(Text(9, 14, 15), " Course I.D. : ");
  EXPECT_EQ(Text(9, 42, 8), " Date : ");
  EXPECT_EQ(Text(9, 51, 10), "12-22-2026");
  EXPECT_EQ(CellAt(9, 51).foreground, 4);
  EXPECT_EQ(Text(9, 30, 4), "12  ");
  EXPECT_EQ(CellAt(9, 30).foreground, 15);
  EXPECT_EQ(Text(10, 30, 34), std::string(34, 'N'));
  EXPECT_EQ(Text(10, 64, 1), " ");
  EXPECT_EQ(Text(11, 30, 34), "AUGUSTA, GEORGIA" + std::string(18, ' '));
  // The rule, covered in its middle by the heading in magenta.
  EXPECT_EQ(Text(12, 14, 17), std::string(17, '-'));
  EXPECT_EQ(Text(12, 31, 17), " Course Ratings: ");
  EXPECT_EQ(CellAt(12, 31).foreground, 5);
  EXPECT_EQ(Text(12, 48, 18), std::string(18, '-'));

  struct Tee {
    int row, label_column, colour;
    const char* label;
    int value_column;
    const char* value;
  };
  const Tee tees[] = {
      {13, 16, 12, "RED / 1:", 25, "70.0"}, {13, 33, 14, "YEL / 2:", 42, "44.0"}, {13, 50, 9, "BLU / 3:", 59, " 0.0"},
      {14, 16, 15, "WHT / 4:", 25, "68.8"}, {14, 33, 11, "SLV / 5:", 42, "%NaN"}, {14, 50, 10, "GLD / 6:", 59, "71.0"},
  };
  for (const auto& tee : tees) {
    EXPECT_EQ(Text(tee.row, tee.label_column, 8), tee.label);
    EXPECT_EQ(CellAt(tee.row, tee.label_column).foreground, tee.colour) << tee.label;
    EXPECT_EQ(CellAt(tee.row, tee.label_column).background, 7);
    EXPECT_EQ(Text(tee.row, tee.value_column, 4), tee.value) << tee.label;
    EXPECT_EQ(CellAt(tee.row, tee.value_column + 3).foreground, 1) << tee.label;
  }
  // The mark, the tee count and the last correction show nowhere on the card.
  for (int row = 8; row <= 16; ++row) {
    EXPECT_EQ(Row(row).find('*'), std::string::npos) << row;
    EXPECT_EQ(Row(row).find("55.5"), std::string::npos) << row;
  }
  EXPECT_EQ(machine.platform.screen.foreground(), 1);
  EXPECT_EQ(machine.platform.screen.background(), 7);
}

// The card rounds halves away from zero on the value's shortest decimal form.
TEST_F(CardTest, RatingsShowRoundedHalfAwayFromZero) {
  course::CourseRecord record = Course("12", "HALVES");
  record.Ratings = {64.25f, 72.35f, -0.05f, 72.349f, 9.95f, 0.04f};
  course::ShowCourseCard(program, record);
  const struct {
    int row, column;
    const char* value;
  } shown[] = {{13, 25, "64.3"}, {13, 42, "72.4"}, {13, 59, "-0.1"},
               {14, 25, "72.3"}, {14, 42, "10.0"}, {14, 59, " 0.0"}};
  for (const auto& tee : shown) EXPECT_EQ(Text(tee.row, tee.column, 4), tee.value) << tee.row << "," << tee.column;
}

TEST_F(CardTest, ShorterNameClearsWhatALongerOneLeft) {
  course::ShowCourseCard(program, Course("1", std::string(34, 'L')));
  course::ShowCourseCard(program, Course("1", "SHORT"));
  EXPECT_EQ(Text(10, 30, 34), "SHORT" + std::string(29, ' '));
}

TEST_F(CardTest, HelpTopicsAndTheUnknownTopic) {
  course::ShowHelp(program, course::HelpTopic::kCourseName);
  EXPECT_EQ(CellAt(16, 7).character, 0xC9);
  EXPECT_EQ(CellAt(16, 7).foreground, 14);
  EXPECT_EQ(CellAt(16, 7).background, 1);
  EXPECT_EQ(Text(16, 9, 13), "\xDD H E L P : \xDE");
  // One column right of the box's centre: the span reaches past its edge.
  EXPECT_EQ(Text(17, 21, 38), " Course Name limited to 34 characters!");
  EXPECT_EQ(CellAt(17, 21).foreground, 10);
  EXPECT_EQ(Text(18, 21, 38), " Example: Augusta National Golf Course");

  for (int topic : {5, 0}) {
    course::ShowHelp(program, course::HelpTopic::kCourseId);
    course::ShowHelp(program, static_cast<course::HelpTopic>(topic));
    EXPECT_EQ(Text(17, 8, 63), std::string(63, ' ')) << topic;
    EXPECT_EQ(Text(18, 16, 48), " There is no Help available for that function ! ") << topic;
  }
  EXPECT_EQ(machine.platform.screen.foreground(), 11);
  EXPECT_EQ(machine.platform.screen.background(), 1);
}

TEST_F(CardTest, SecondHelpLeavesOnlyItsOwnLines) {
  course::ShowHelp(program, course::HelpTopic::kCourseId);
  course::ShowHelp(program, course::HelpTopic::kCourseName);
  EXPECT_EQ(Row(17).find("I.D."), std::string::npos);
  EXPECT_EQ(Row(18).find("1234"), std::string::npos);
}

}  // namespace
}  // namespace course_test
