/*
 * Checks what surrounds a program's work area: the frame in rows 4 to 23, the title bar in rows 1
 * to 3, centred text and the logo. The tests draw on a new machine's page, read cells back with
 * character, foreground and background, and ask that neighbouring cells stay untouched. The course
 * program's layout is 79 columns wide and the startup program's 78, so the shared tests take
 * widths and columns from their parameters. Drawing leaves its colours set for the next write, so
 * several tests check those too.
 */
#include "kit/furniture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

using kit::Program;
using platform::headless::RowText;
using platform::headless::TextAt;

// Double frame pieces of code page 437, one byte to a cell, so that they can be joined to the
// strings of Repeat.
constexpr char kTL = '\xC9', kH = '\xCD', kTR = '\xBB', kV = '\xBA', kBL = '\xC8', kBR = '\xBC';

struct WidthCase {
  Program program;
  int width;
};

class FrameTest : public testing::TestWithParam<WidthCase> {
 protected:
  KitMachine m{GetParam().program};
};

TEST_P(FrameTest, FrameSpansTheLayoutWidth) {
  const int width = GetParam().width;
  const auto& screen = m.screen();
  kit::DrawScreenFrame(m.kit);
  // A corner, width - 2 bars and a corner: 77 bars for a width of 79, 76 for 78.
  EXPECT_TRUE(CellsAre(screen, 4, 1, kTL + Repeat(kH, width - 2) + kTR, 15, 1));
  EXPECT_TRUE(CellsAre(screen, 23, 1, kBL + Repeat(kH, width - 2) + kBR, 15, 1));
  for (int row = 5; row <= 22; ++row) {
    EXPECT_TRUE(CellsAre(screen, row, 1, std::string(1, kV), 15, 1)) << row;
    EXPECT_TRUE(CellsAre(screen, row, 2, Repeat(' ', width - 2), 0, 1)) << row;
    EXPECT_TRUE(CellsAre(screen, row, width, std::string(1, kV), 15, 1)) << row;
    // Right of the frame 80 - width columns remain, one for the course program and two for
    // startup.
    EXPECT_TRUE(Untouched(screen, row, width + 1, 80 - width)) << row;
  }
  // Rows 1 to 3 belong to the title bar, so the frame must not write there, nor in the two rows
  // below it.
  for (int row : {1, 2, 3, 24, 25}) EXPECT_TRUE(Untouched(screen, row, 1, 80)) << row;
  EXPECT_TRUE(Untouched(screen, 4, width + 1, 80 - width));
  EXPECT_FALSE(screen.cursor_visible());
  EXPECT_EQ(screen.foreground(), 15);
  EXPECT_EQ(screen.background(), 1);
}

TEST_P(FrameTest, FrameWipesTheWorkAreaButNotTheBars) {
  const auto& screen = m.screen();
  constexpr kit::HotText kContinueHot[] = {{3, "C"}};
  kit::DrawTitleBar(m.kit, "M A I N   M E N U", {" ontinue", kContinueHot});
  const std::string bars = RowText(screen, 1) + RowText(screen, 2) + RowText(screen, 3);
  // Colours unlike the frame's 0 on 1, so that a cell left unwiped would show by its colour even
  // where it is blank.
  kit::SetColours(m.kit, 14, 2);
  kit::WriteAt(m.kit, 12, 5, "left over");
  kit::DrawScreenFrame(m.kit);
  EXPECT_EQ(RowText(screen, 1) + RowText(screen, 2) + RowText(screen, 3), bars);
  // Columns 2 to 21 take in the nine cells written from column 5 and the blanks on both sides.
  EXPECT_TRUE(CellsAre(screen, 12, 2, Repeat(' ', 20), 0, 1));
}

INSTANTIATE_TEST_SUITE_P(Programs, FrameTest,
                         testing::Values(WidthCase{Program::kCourse, 79}, WidthCase{Program::kStartup, 78}),
                         [](const auto& test) { return NameOf(test.param.program); });

struct BarCase {
  Program program;
  int width;
  int product_column;
  int title_column;
};

class TitleBarTest : public testing::TestWithParam<BarCase> {
 protected:
  KitMachine m{GetParam().program};
};

TEST_P(TitleBarTest, BarsCarryTheProductLineAndTheTitle) {
  const BarCase c = GetParam();
  const auto& screen = m.screen();
  kit::DrawTitleBar(m.kit, "M A I N   M E N U", {" layer Module", {}});  // a bar without hot letters
  EXPECT_TRUE(CellsAre(screen, 1, 1, Repeat(' ', c.product_column - 1), 0, 6));
  EXPECT_TRUE(CellsAre(screen, 1, c.product_column, "T h e   T E E W I S E", 15, 6));
  // The product line is 21 characters long. In the course program it covers columns 29 to 49,
  // which leaves 79 - 29 - 20 = 30 cells, columns 50 to 79.
  EXPECT_TRUE(CellsAre(screen, 1, c.product_column + 21, Repeat(' ', c.width - c.product_column - 20), 0, 6));
  EXPECT_TRUE(CellsAre(screen, 2, 1, Repeat(' ', c.title_column - 1), 0, 1));
  EXPECT_TRUE(CellsAre(screen, 2, c.title_column, "M A I N   M E N U", 14, 1));
  // The menu line begins in column 3 with a gap meant for a hot letter, so its visible text starts
  // in column 4.
  EXPECT_TRUE(CellsAre(screen, 3, 4, "layer Module", 1, 3));
  for (int row = 1; row <= 3; ++row) EXPECT_TRUE(Untouched(screen, row, c.width + 1, 80 - c.width)) << row;
  EXPECT_EQ(screen.At(4, c.width).character, 0xBB);  // the frame follows
  EXPECT_FALSE(screen.cursor_visible());
  EXPECT_EQ(screen.foreground(), 15);
  EXPECT_EQ(screen.background(), 1);
}

// The startup columns are those of centring on 80 columns: (80 - 21) / 2 + 1 = 30 for the product
// line and (80 - 17) / 2 + 1 = 32 for the title. In the course program both stand one column
// further left.
INSTANTIATE_TEST_SUITE_P(Programs, TitleBarTest,
                         testing::Values(BarCase{Program::kCourse, 79, 29, 31}, BarCase{Program::kStartup, 78, 30, 32}),
                         [](const auto& test) { return NameOf(test.param.program); });

struct Hot {
  int column;
  std::string text;
};

struct MenuBarCase {
  Program program;
  std::string name;
  std::string menu_line;
  std::vector<kit::HotText> hot_texts;  // given to the bar
  std::string reads;                    // row 3 from column 3 once the hot letters are in
  std::vector<Hot> hot;                 // expected in white
};

// GoogleTest finds this by the type's namespace and prints a case with it instead of dumping its
// bytes.
void PrintTo(const MenuBarCase& c, std::ostream* out) { *out << NameOf(c.program) << " " << c.name; }

class HotLetterTest : public testing::TestWithParam<MenuBarCase> {
 protected:
  KitMachine m{GetParam().program};
};

TEST_P(HotLetterTest, HotLettersFillTheGapsInWhite) {
  const MenuBarCase& c = GetParam();
  const auto& screen = m.screen();
  kit::DrawTitleBar(m.kit, "T I T L E", {c.menu_line, c.hot_texts});
  EXPECT_EQ(TextAt(screen, 3, 3, static_cast<int>(c.reads.size())), c.reads);
  // Indexed by screen column, which counts from 1, hence 81 entries with the first unused.
  std::vector<bool> hot(81, false);
  for (const Hot& h : c.hot) {
    EXPECT_TRUE(CellsAre(screen, 3, h.column, h.text, 15, 3)) << h.text;
    for (std::size_t i = 0; i < h.text.size(); ++i) hot[static_cast<std::size_t>(h.column) + i] = true;
  }
  // Covers just the menu line, for KeyNames 20 characters in columns 3 to 22. Cells not marked hot
  // must keep 1 on 3, the gaps between words included.
  for (int column = 3; column < 3 + static_cast<int>(c.menu_line.size()); ++column) {
    if (!hot[static_cast<std::size_t>(column)]) {
      EXPECT_EQ(screen.At(3, column).foreground, 1) << column;
      EXPECT_EQ(screen.At(3, column).background, 3) << column;
    }
  }
}

const std::vector<MenuBarCase> kBars = {
    {Program::kCourse, "Blank", " ", {}, " ", {}},
    {Program::kCourse, "Letters", " dd   rowse", {{3, "A"}, {8, "B"}}, "Add  Browse", {{3, "A"}, {8, "B"}}},
    {Program::kCourse,
     "KeyNames",
     "    =Prev      =Next",
     {{3, "PgUp"}, {14, "PgDn"}},
     "PgUp=Prev  PgDn=Next",
     {{3, "PgUp"}, {14, "PgDn"}}},
    {Program::kCourse, "NoHotTexts", " dd   rowse", {}, " dd   rowse", {}},
    {Program::kStartup,
     "Letters",
     " layer Module   anager Module",
     {{3, "P"}, {18, "M"}},
     "Player Module  Manager Module",
     {{3, "P"}, {18, "M"}}},
    {Program::kStartup, "NoHotTexts", " dd   rowse", {}, " dd   rowse", {}},
};

INSTANTIATE_TEST_SUITE_P(Bars, HotLetterTest, testing::ValuesIn(kBars),
                         [](const auto& test) { return std::string(NameOf(test.param.program)) + test.param.name; });

TEST(KeyLegendTest, CourseProgramShowsF10QuitWithAWhiteQ) {
  KitMachine m{Program::kCourse};
  const auto& screen = m.screen();
  kit::DrawTitleBar(m.kit, "P R I N T   C O U R S E   L I S T I N G", {" ", {}});
  EXPECT_TRUE(CellsAre(screen, 3, 1, Repeat(' ', 2), 0, 3));
  // This is the menu line's own single blank, told from the filler on both sides only by its
  // foreground 1. The filler then runs through column 68, right up to the legend.
  EXPECT_TRUE(CellsAre(screen, 3, 3, " ", 1, 3));
  EXPECT_TRUE(CellsAre(screen, 3, 4, Repeat(' ', 65), 0, 3));
  EXPECT_TRUE(CellsAre(screen, 3, 69, "F10=", 1, 3));
  EXPECT_TRUE(CellsAre(screen, 3, 73, "Q", 15, 3));
  EXPECT_TRUE(CellsAre(screen, 3, 74, "uit", 1, 3));
  EXPECT_TRUE(CellsAre(screen, 3, 77, Repeat(' ', 3), 0, 3));
  EXPECT_TRUE(Untouched(screen, 3, 80));
}

TEST(KeyLegendTest, StartupProgramShowsNoLegend) {
  KitMachine m{Program::kStartup};
  constexpr kit::HotText kSuiteHot[] = {{3, "P"}, {18, "M"}, {34, "C"}};
  kit::DrawTitleBar(m.kit, "M A I N   M E N U", {" layer Module   anager Module   ourse Module", kSuiteHot});
  // The menu line has 44 characters and ends in column 46, so filler must reach from 47 to the
  // layout's last column, 78.
  EXPECT_TRUE(CellsAre(m.screen(), 3, 47, Repeat(' ', 32), 0, 3));
}

TEST(CenterTextTest, TextIsCentredOnTheWholeScreen) {
  KitMachine m{Program::kStartup};
  const auto& screen = m.screen();
  // The division drops the half: 77 / 2 and 76 / 2 both give 38, so the two texts start in the
  // same column, 39. The 80 columns count here, although the startup layout is 78 wide.
  kit::CenterText(m.kit, 7, {14, 1}, "ODD");   // (80 - 3) / 2 + 1
  kit::CenterText(m.kit, 8, {12, 0}, "EVEN");  // (80 - 4) / 2 + 1
  EXPECT_TRUE(CellsAre(screen, 7, 39, "ODD", 14, 1));
  EXPECT_TRUE(CellsAre(screen, 8, 39, "EVEN", 12, 0));
  // The text is placed without padding, so the cell before it is not written.
  EXPECT_TRUE(Untouched(screen, 7, 38));
  EXPECT_TRUE(Untouched(screen, 8, 38));
  EXPECT_EQ(screen.foreground(), 12);
  EXPECT_EQ(screen.background(), 0);
}

class LogoTest : public testing::Test {
 protected:
  KitMachine m{Program::kCourse};
  // Bound to the page of m, so it must be declared after m: members are initialised in the order
  // of declaration.
  const pc::TextScreen& screen = m.screen();
  void SetUp() override { kit::DrawLogo(m.kit); }
};

TEST_F(LogoTest, FirstPlateSpellsTheExactly) {
  // Upper half blocks in 7 on 6 lie in the same row as the box's top edge. The upper half of the
  // row thus stays in the plate's 7, and the field of 6 begins halfway down.
  EXPECT_TRUE(CellsAre(screen, 6, 33, Repeat('\xDF', 15), 7, 6));
  // Letters are three cells wide and three rows high, with two blanks between them: 1 + 3 + 2 + 3
  // + 2 + 3 + 1 = 15 cells, the width of the strip above.
  EXPECT_TRUE(CellsAre(screen, 7, 33, " \xDF\xDB\xDF  \xDB \xDB  \xDB\xDF\xDF ", 9, 6));
  EXPECT_TRUE(CellsAre(screen, 8, 33, "  \xDB   \xDB\xDF\xDB  \xDB\xDF  ", 9, 6));
  EXPECT_TRUE(CellsAre(screen, 9, 33, "  \xDF   \xDF \xDF  \xDF\xDF\xDF ", 9, 6));
}

TEST_F(LogoTest, PlatesAreBlackOnWhiteBoxesWithBlackShadows) {
  struct Box {
    int top, left, bottom, right;
  };
  for (const Box& box : {Box{6, 31, 10, 49}, Box{12, 14, 16, 37}, Box{12, 42, 16, 65}}) {
    EXPECT_TRUE(CellsAre(screen, box.top, box.left, "\xC9\xCD", 0, 7)) << box.left;
    EXPECT_TRUE(CellsAre(screen, box.bottom, box.left, "\xC8", 0, 7)) << box.left;
    EXPECT_TRUE(CellsAre(screen, box.bottom, box.right, "\xBC", 0, 7)) << box.left;
    EXPECT_TRUE(CellsAre(screen, box.top + 1, box.right + 1, "\xDB\xDB", 0, 0)) << box.left;
    // The shadow is shifted two columns right and one row down. For the first box it is 49 - 31 =
    // 18 cells, columns 33 to 50.
    EXPECT_TRUE(CellsAre(screen, box.bottom + 1, box.left + 2, Repeat('\xDB', box.right - box.left), 0, 0)) << box.left;
  }
}

TEST_F(LogoTest, ProductNamePlatesSpellTeeAndWise) {
  // The strip is 20 cells wide but the three letters take only 15, so they start two columns in.
  // The four letters of the other plate fill their 20 cells exactly and start at the strip's edge.
  EXPECT_TRUE(CellsAre(screen, 12, 16, Repeat('\xDF', 20), 7, 6));
  // T and E as on the first plate.
  EXPECT_TRUE(CellsAre(screen, 13, 18, " \xDF\xDB\xDF  \xDB\xDF\xDF  \xDB\xDF\xDF ", 9, 6));
  EXPECT_TRUE(CellsAre(screen, 14, 18, "  \xDB   \xDB\xDF   \xDB\xDF  ", 9, 6));
  EXPECT_TRUE(CellsAre(screen, 15, 18, "  \xDF   \xDF\xDF\xDF  \xDF\xDF\xDF ", 9, 6));
  EXPECT_TRUE(CellsAre(screen, 12, 44, Repeat('\xDF', 20), 7, 6));
  EXPECT_TRUE(CellsAre(screen, 13, 44, " \xDB \xDB  \xDF\xDB\xDF  \xDB\xDF\xDF  \xDB\xDF\xDF ", 9, 6));
  EXPECT_TRUE(CellsAre(screen, 14, 44, " \xDB\xDB\xDB   \xDB   \xDF\xDF\xDB  \xDB\xDF  ", 9, 6));
  EXPECT_TRUE(CellsAre(screen, 15, 44, " \xDF \xDF  \xDF\xDF\xDF  \xDF\xDF\xDF  \xDF\xDF\xDF ", 9, 6));
}

}  // namespace
}  // namespace kit_test
