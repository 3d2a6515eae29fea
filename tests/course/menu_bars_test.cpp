/*
 * Draws each menu bar of the course program on a test machine and checks row 3 of the screen cell
 * by cell. A table gives, for each bar, the finished text and the places of its hot letters. One
 * parameterized test runs over that table: it compares the text, then the colours of the hot
 * letters, then those of the remaining columns of the bar's line.
 */
#include "course/menu_bars.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit/furniture.h"
#include "tests/kit/kit_fixture.h"

namespace {

using kit_test::CellsAre;
using platform::headless::TextAt;

struct Hot {
  int column;
  std::string text;
};

// Points to the bar instead of copying it, so the table needs only the bar's address and does not
// depend on when the bar is initialized.
struct BarCase {
  const char* name;
  const kit::MenuBar* bar;
  std::string reads;  // row 3 from column 3 once the hot letters are in
  std::vector<Hot> hot;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BarCase;
// a failure then shows the case's name.
void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name; }

class CourseMenuBarTest : public testing::TestWithParam<BarCase> {
 protected:
  kit_test::KitMachine m{kit::Program::kCourse};
};

TEST_P(CourseMenuBarTest, HotLettersComeInWhiteIntoTheGapsOfTheLine) {
  const BarCase& c = GetParam();
  const auto& screen = m.screen();
  kit::DrawTitleBar(m.kit, "T I T L E", *c.bar);
  EXPECT_EQ(TextAt(screen, 3, 3, static_cast<int>(c.reads.size())), c.reads);
  // Screen columns count from 1, so 81 entries let column 80 be used as an index directly.
  std::vector<bool> hot(81, false);
  for (const Hot& h : c.hot) {
    EXPECT_TRUE(CellsAre(screen, 3, h.column, h.text, 15, 3)) << h.text;
    for (std::size_t i = 0; i < h.text.size(); ++i) hot[static_cast<std::size_t>(h.column) + i] = true;
  }
  // Columns outside the hot letters must keep foreground 1 on background 3, the gaps between words
  // included.
  for (int column = 3; column < 3 + static_cast<int>(c.bar->line.size()); ++column) {
    if (hot[static_cast<std::size_t>(column)]) continue;
    EXPECT_EQ(screen.At(3, column).foreground, 1) << column;
    EXPECT_EQ(screen.At(3, column).background, 3) << column;
  }
}

// Hot columns are screen columns, and the text starts at 3: "Continue" and two blanks put the P of
// Player at 3 + 8 + 2 = 13. Printing has no hot letters, so its single blank must keep the plain
// colours.
const std::vector<BarCase> kBars = {
    {"MainMenu", &course::kMainMenuBar, "Continue  Player Module  Manager Module", {{3, "C"}, {13, "P"}, {28, "M"}}},
    {"ManagersMenu",
     &course::kManagersMenuBar,
     "Add  Browse  Change  Correct  Print  Delete",
     {{3, "A"}, {8, "B"}, {16, "C"}, {26, "r"}, {33, "P"}, {40, "D"}}},
    {"Add", &course::kAddBar, "Add a Record", {{3, "A"}}},
    {"Browse",
     &course::kBrowseBar,
     "PgUp=Prev  PgDn=Next  Mark  Unmark",
     {{3, "PgUp"}, {14, "PgDn"}, {25, "M"}, {31, "U"}}},
    {"Change",
     &course::kChangeBar,
     "Course: I.D.#  Name  Location  Date",
     {{11, "I"}, {18, "N"}, {24, "L"}, {34, "D"}}},
    {"Correct", &course::kCorrectBar, "Change Ratings", {{10, "R"}}},
    {"SaveRecord", &course::kSaveRecordBar, "Save Record", {{3, "S"}}},
    {"SaveRatings", &course::kSaveRatingsBar, "Save record", {{3, "S"}}},
    {"Listing", &course::kListingBar, "Elite mode  Condensed mode", {{3, "E"}, {15, "C"}}},
    {"Printing", &course::kPrintingBar, " ", {}},
    {"Purge", &course::kPurgeBar, "Delete marked file(s)", {{3, "D"}}},
};

// These names become part of the test names, so each must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, CourseMenuBarTest, testing::ValuesIn(kBars),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
