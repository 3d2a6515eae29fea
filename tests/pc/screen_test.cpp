/*
 * Checks the text screen as a grid of cells addressed by row and column from 1 and by page from 0.
 * Tests set a position and colours, write, and then compare single cells or the list of cells that
 * differ from the starting blank. That list is what shows that nothing else was touched. Writes go
 * to page 0, which the revision counter watches; the other pages are filled and read back through
 * CopyPage.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "pc/screen.h"
#include "platform/headless/screen_text.h"

namespace {

using pc::Cell;
using pc::kScreenColumns;
using pc::kScreenRows;
using pc::TextScreen;

// Builds an expected cell and is easily confused with TextScreen::At, which reads one: the
// arguments here are a character and two colours, not a position.
Cell At(std::uint8_t character, std::uint8_t foreground, std::uint8_t background) {
  return Cell{character, foreground, background};
}

const Cell kBlank = At(' ', 7, 0);

// Cells of page `page` that differ from a blank in the start colours, as
// "row,column" of each, in order.
std::string ChangedCells(const TextScreen& screen, int page = 0) {
  std::string changed;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Colours count as well as the character, so a space in other colours is reported as
      // changed.
      if (screen.At(row, column, page) != kBlank) {
        changed += std::to_string(row) + "," + std::to_string(column) + " ";
      }
    }
  }
  // A space follows each entry, the last one too, so expected strings end in a space and an
  // untouched page gives "".
  return changed;
}

TEST(ScreenTest, StartsBlankInLightGreyOnBlackWithThePositionHome) {
  TextScreen screen;
  for (int page = 0; page < pc::kDisplayPages; ++page) EXPECT_EQ(ChangedCells(screen, page), "") << page;
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
  EXPECT_TRUE(screen.cursor_visible());
}

TEST(ScreenTest, WritingPutsBytesInTheCurrentColoursAndAdvances) {
  TextScreen screen;
  screen.SetPosition(3, 10);
  screen.SetColours(14, 1);
  screen.Write("AB");
  screen.SetColours(31, 7);  // blinking bright white on grey
  // The length is passed because the zero byte would otherwise end the string. Both bytes must
  // land in cells as they are, with the zero taking a column of its own.
  screen.Write(std::string("\xc9\x00", 2));
  EXPECT_EQ(screen.At(3, 10), At('A', 14, 1));
  EXPECT_EQ(screen.At(3, 11), At('B', 14, 1));
  EXPECT_EQ(screen.At(3, 12), At(0xc9, 31, 7));
  EXPECT_EQ(screen.At(3, 13), At(0x00, 31, 7));
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.column(), 14);
  EXPECT_EQ(ChangedCells(screen), "3,10 3,11 3,12 3,13 ");
}

TEST(ScreenTest, ACharacterPastColumn80GoesOnAtColumn1OfTheNextRow) {
  TextScreen screen;
  screen.SetPosition(5, 79);
  screen.SetColours(2, 4);
  screen.Write("XYZ");
  EXPECT_EQ(screen.At(5, 79), At('X', 2, 4));
  EXPECT_EQ(screen.At(5, 80), At('Y', 2, 4));
  EXPECT_EQ(screen.At(6, 1), At('Z', 2, 4));
  EXPECT_EQ(screen.row(), 6);
  EXPECT_EQ(screen.column(), 2);
  EXPECT_EQ(ChangedCells(screen), "5,79 5,80 6,1 ");
}

TEST(ScreenTest, TheLastCellIsWrittenAndTheScreenNeverScrolls) {
  TextScreen screen;
  screen.SetColours(15, 1);
  screen.Write("top");
  screen.SetPosition(25, 78);
  // Only "123" fits in columns 78 to 80. The rest runs on past row 25 and is dropped, where a
  // scrolling screen would have moved "top" off row 1.
  screen.Write("123456");
  EXPECT_EQ(screen.At(1, 1), At('t', 15, 1));  // nothing moved up
  EXPECT_EQ(screen.At(25, 78), At('1', 15, 1));
  EXPECT_EQ(screen.At(25, 80), At('3', 15, 1));
  EXPECT_EQ(ChangedCells(screen), "1,1 1,2 1,3 25,78 25,79 25,80 ");
  // Skipping 76 characters leaves columns 77 to 80: one blank, then the three digits.
  EXPECT_EQ(platform::headless::RowText(screen, 25).substr(76), " 123");
}

// A position off the screen is kept as given, not clamped, and still advances by the four
// characters written, so later text goes on from there.
TEST(ScreenTest, TextAtAPositionOffTheScreenIsDropped) {
  TextScreen screen;
  screen.SetColours(15, 1);
  for (auto [row, column] : {std::pair{26, 1}, std::pair{0, 5}, std::pair{-3, 40}, std::pair{40, 10}}) {
    screen.SetPosition(row, column);
    screen.Write("lost");
    EXPECT_EQ(screen.row(), row);
    EXPECT_EQ(screen.column(), column + 4);
  }
  EXPECT_EQ(ChangedCells(screen), "");
}

TEST(ScreenTest, ClearBlanksPage0InTheCurrentColoursAndGoesHome) {
  TextScreen screen;
  screen.Write("keep");
  // The copy is taken before Clear, so page 1 holds text that clearing page 0 must leave alone.
  screen.CopyPage(0, 1);
  screen.SetPosition(12, 40);
  screen.SetColours(11, 1);
  screen.Clear();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(screen.At(row, column), At(' ', 11, 1)) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(platform::headless::TextAt(screen, 1, 1, 4, 1), "keep");  // spare pages keep theirs
}

// Page 0 is cleared and overwritten between the two copies, so the final comparison can hold only
// if characters and colours both came back from page 2.
TEST(ScreenTest, CopyPageSavesThePageAndBringsItBack) {
  TextScreen screen;
  screen.SetPosition(10, 20);
  screen.SetColours(13, 3);
  screen.Write("card");
  screen.CopyPage(0, 2);
  screen.SetColours(7, 0);
  screen.Clear();
  screen.SetPosition(10, 20);
  screen.Write("over");
  EXPECT_EQ(screen.At(10, 20, 2), At('c', 13, 3));
  EXPECT_EQ(ChangedCells(screen, 2), "10,20 10,21 10,22 10,23 ");
  EXPECT_EQ(ChangedCells(screen, 1), "");
  EXPECT_EQ(ChangedCells(screen, 3), "");

  screen.CopyPage(2, 0);
  EXPECT_EQ(screen.At(10, 20), At('c', 13, 3));
  EXPECT_EQ(screen.At(10, 23), At('d', 13, 3));
  EXPECT_EQ(screen.page(0), screen.page(2));
}

TEST(ScreenTest, EveryVisibleChangeCountsAndSparePagesDoNot) {
  TextScreen screen;
  std::uint64_t seen = screen.revision();
  // Each call compares with the revision seen at the previous call and then moves on, so it
  // answers only for the step just before it.
  auto changed = [&] {
    const bool moved = screen.revision() != seen;
    seen = screen.revision();
    return moved;
  };
  screen.Write("a");
  EXPECT_TRUE(changed());
  screen.Clear();
  EXPECT_TRUE(changed());
  screen.SetCursorVisible(false);
  EXPECT_TRUE(changed());
  EXPECT_FALSE(screen.cursor_visible());
  // Setting the cursor to the state it already has is not a change.
  screen.SetCursorVisible(false);
  EXPECT_FALSE(changed());
  screen.CopyPage(0, 3);
  EXPECT_FALSE(changed());
  // Page 3 holds exactly what page 0 shows, yet copying onto the visible page still counts as a
  // change.
  screen.CopyPage(3, 0);
  EXPECT_TRUE(changed());
  screen.SetPosition(4, 4);
  EXPECT_TRUE(changed());
}

// Reading outside the grid throws, while writing there is silently dropped. CopyPage checks its
// page numbers too.
TEST(ScreenTest, CellsOutsideTheScreenCannotBeRead) {
  TextScreen screen;
  EXPECT_THROW(screen.At(0, 1), std::out_of_range);
  EXPECT_THROW(screen.At(26, 1), std::out_of_range);
  EXPECT_THROW(screen.At(1, 81), std::out_of_range);
  EXPECT_THROW(screen.At(1, 1, 4), std::out_of_range);
  EXPECT_THROW(screen.CopyPage(0, 4), std::out_of_range);
}

}  // namespace
