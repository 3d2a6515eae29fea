// The text screen as console cells: the DOS attribute byte one to one, blinking by a
// hidden foreground, the glyphs of code page 437, and only the changed runs written,
// those of the same columns on rows one below the other in one block.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/console_cells.h"
#include "platform/windows/console_notice.h"

namespace {

using pc::Cell;
using pc::Page;
using platform::windows::BlocksOf;
using platform::windows::CellBlock;
using platform::windows::CellRun;
using platform::windows::CellsOf;
using platform::windows::ChangedRuns;

// The high four bits of the attribute are the background and the low four the foreground; a
// foreground of 16 or more means blinking. In the hidden phase such a cell takes its background
// colour as foreground, so the glyph vanishes: foreground 31 on 6 is 0x6F when shown and 0x66 when
// hidden. Cells that do not blink have the same attribute in both phases.
TEST(ConsoleCellsTest, AttributesAreTheDosByteWithBlinkingHiddenEveryOtherPhase) {
  struct Case {
    pc::Cell cell;
    WORD shown{};
    WORD hidden{};
  };
  const Case cases[] = {
      {{' ', 7, 0}, 0x07, 0x07},  {{' ', 15, 1}, 0x1F, 0x1F}, {{' ', 14, 6}, 0x6E, 0x6E}, {{' ', 0, 7}, 0x70, 0x70},
      {{' ', 31, 6}, 0x6F, 0x66}, {{' ', 16, 4}, 0x40, 0x44}, {{' ', 28, 0}, 0x0C, 0x00},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::windows::AttributeOf(c.cell, false), c.shown) << int(c.cell.foreground);
    EXPECT_EQ(platform::windows::AttributeOf(c.cell, true), c.hidden) << int(c.cell.foreground);
  }
}

TEST(ConsoleCellsTest, CellsCarryTheGlyphsOfCodePage437) {
  pc::Page page{};
  page[0] = pc::Cell{0xC9, 7, 0};
  page[1] = pc::Cell{0xCD, 7, 0};
  page[2] = pc::Cell{0xDB, 7, 0};
  // Character 0 has no glyph to draw, so it must come out as a space and not as a null character.
  page[3] = pc::Cell{0, 7, 0};
  page[4] = pc::Cell{'A', 7, 0};
  const auto cells = CellsOf(page, false);
  const wchar_t expected[] = {L'\u2554', L'\u2550', L'\u2588', L' ', L'A'};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cells[static_cast<std::size_t>(i)].Char.UnicodeChar, expected[i]) << i;
}

TEST(ConsoleCellsTest, OnlyTheRunFromTheFirstToTheLastChangeOfEachRowIsWritten) {
  pc::Page before{};
  pc::Page after = before;
  // A page is one flat array, row after row, so the index is the row times 80 plus the column.
  after[0 * 80 + 5].character = 'x';
  after[3 * 80 + 2].character = 'y';
  after[3 * 80 + 70].background = 1;  // a colour alone is a change too
  // Adding 16 makes the cell blink. Its shown attribute is still 0x07, the same as before, so only
  // the hidden phase sees a change here.
  after[24 * 80 + 79].foreground = 16 + 7;
  const auto shown = CellsOf(before, false);
  // A run is its row, first column and last column, both ends included. Row 3 changed at columns 2
  // and 70 only, yet gives a single run that also covers the unchanged cells between them.
  EXPECT_EQ(ChangedRuns(shown, CellsOf(after, false)), (std::vector<CellRun>{{0, 5, 5}, {3, 2, 70}}));
  // In the hidden phase the blinking cell differs too, as its own run.
  EXPECT_EQ(ChangedRuns(shown, CellsOf(after, true)), (std::vector<CellRun>{{0, 5, 5}, {3, 2, 70}, {24, 79, 79}}));
  EXPECT_TRUE(ChangedRuns(shown, shown).empty());
}

// Blocks join only runs of the same columns on neighbouring rows, so that no cell is
// written that did not change.
TEST(ConsoleCellsTest, RunsOfTheSameColumnsOnNeighbouringRowsAreOneBlock) {
  struct Case {
    const char* name;
    std::vector<CellRun> runs;
    // A block is its first row, last row, first column and last column, all included, so the run
    // {7, 3, 9} alone becomes {7, 7, 3, 9}.
    std::vector<CellBlock> blocks;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one run", {{7, 3, 9}}, {{7, 7, 3, 9}}},
      {"a window of four rows", {{9, 21, 57}, {10, 21, 57}, {11, 21, 57}, {12, 21, 57}}, {{9, 12, 21, 57}}},
      {"a row between", {{9, 21, 57}, {11, 21, 57}}, {{9, 9, 21, 57}, {11, 11, 21, 57}}},
      {"other columns",
       {{9, 21, 57}, {10, 21, 56}, {11, 20, 56}},
       {{9, 9, 21, 57}, {10, 10, 21, 56}, {11, 11, 20, 56}}},
      {"two windows", {{1, 0, 79}, {2, 0, 79}, {3, 5, 6}, {4, 5, 6}}, {{1, 2, 0, 79}, {3, 4, 5, 6}}},
      {"the whole screen", {}, {{0, 24, 0, 79}}},
  };
  for (const Case& c : cases) {
    std::vector<CellRun> runs = c.runs;
    // The table leaves this case's runs empty and they are filled in here, one full run for each
    // of the 25 rows. The name is made a string so that its characters are compared, not its
    // address.
    if (std::string(c.name) == "the whole screen") {
      for (int row = 0; row < 25; ++row) runs.push_back(CellRun{row, 0, 79});
    }
    EXPECT_EQ(BlocksOf(runs), c.blocks) << c.name;
  }
}

}  // namespace

namespace {

CONSOLE_SCREEN_BUFFER_INFO BufferInfo(SHORT window_columns, SHORT window_rows, SHORT largest_columns,
                                      SHORT largest_rows) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  info.dwSize = COORD{80, 25};
  // The window rectangle includes its right and bottom edges, hence one less than the size: 80
  // columns end at 79.
  info.srWindow = SMALL_RECT{0, 0, static_cast<SHORT>(window_columns - 1), static_cast<SHORT>(window_rows - 1)};
  info.dwMaximumWindowSize = COORD{largest_columns, largest_rows};
  return info;
}

// Both the window and the largest size the console allows can limit what is seen, and the smaller
// one counts. A window of 80 columns with a largest size of 40 shows 40, and 25 rows with a
// largest size of 24 are too few although all 80 columns show.
TEST(ConsoleNoticeTest, AWindowThatShowsLessThanTheScreenIsTooSmall) {
  struct Case {
    const char* what;
    CONSOLE_SCREEN_BUFFER_INFO info;
    bool too_small;
    int columns;
  };
  const Case cases[] = {
      {"the whole screen", BufferInfo(80, 25, 80, 25), false, 80},
      {"Wine's console in a terminal of 24 rows", BufferInfo(80, 25, 80, 24), true, 80},
      {"a window narrower than the screen", BufferInfo(60, 25, 80, 25), true, 60},
      {"a window lower than the screen", BufferInfo(80, 20, 80, 25), true, 80},
      {"a terminal of 40 columns under Wine", BufferInfo(80, 25, 40, 25), true, 40},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::windows::WindowTooSmall(c.info), c.too_small) << c.what;
    EXPECT_EQ(platform::windows::ShownColumns(c.info), c.columns) << c.what;
  }
}

std::wstring RowText(const platform::windows::ConsoleCells& cells, int row) {
  std::wstring text;
  for (int column = 0; column < pc::kScreenColumns; ++column) {
    text += cells[static_cast<std::size_t>(row * pc::kScreenColumns + column)].Char.UnicodeChar;
  }
  // For a blank row the search finds nothing and returns npos; adding 1 wraps it to 0, which gives
  // the empty text the tests expect.
  return text.substr(0, text.find_last_not_of(L' ') + 1);
}

TEST(ConsoleNoticeTest, TheNoticeStandsAtTheTopLeftBrokenToTheWindowsWidth) {
  const auto wide = platform::windows::NoticeCells(80);
  EXPECT_EQ(RowText(wide, 0), L"Please enlarge the window to 80 x 25.");
  EXPECT_EQ(RowText(wide, 1), L"Keys are ignored until the window is large enough.");
  EXPECT_EQ(RowText(wide, 2), L"");
  EXPECT_EQ(wide[0].Attributes, 0x07);
  // The last cell of the screen, far from the text, has the attribute too, so the notice sets more
  // than the cells it writes on.
  EXPECT_EQ(wide[24 * 80 + 79].Attributes, 0x07);
  const auto narrow = platform::windows::NoticeCells(40);
  // The words up to "is" take 36 columns and "large" would need 42, so the line breaks before that
  // word and not inside it.
  EXPECT_EQ(RowText(narrow, 1), L"Keys are ignored until the window is");
  EXPECT_EQ(RowText(narrow, 2), L"large enough.");
}

}  // namespace
