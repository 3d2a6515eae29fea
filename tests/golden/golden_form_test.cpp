// The text form of a screen page: every cell's character, foreground, background and
// blink can be read back from it, and a difference is told by block, row and column.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden_screen.h"

namespace {

struct Placed {
  int row;  // from 1
  int column;
  pc::Cell cell;
};

pc::Page PageWith(const std::vector<Placed>& cells) {
  pc::Page page{};
  for (const auto& placed : cells) {
    page[static_cast<std::size_t>((placed.row - 1) * pc::kScreenColumns + placed.column - 1)] = placed.cell;
  }
  return page;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GoldenForm, EachBlockHoldsItsPartOfEveryCell) {
  struct Case {
    Placed placed;
    std::string glyph;  // as UTF-8
    char foreground;
    char background;
  };
  const Case cases[] = {
      {{1, 1, {'A', 7, 0}}, "A", '7', '0'},
      {{25, 80, {0xC9, 15, 1}}, "\u2554", 'F', '1'},  // the corner of a double frame
      {{12, 40, {0xDB, 14, 6}}, "\u2588", 'E', '6'},
      {{20, 37, {'F', 30, 4}}, "F", 'E', 'C'},      // yellow blinking on red
      {{3, 5, {0x00, 16, 7}}, "\u2400", '0', 'F'},  // byte 0 stands apart from a blank
      {{3, 6, {0x01, 10, 5}}, "\u263A", 'A', '5'},
  };
  for (const auto& c : cases) {
    const auto lines = LinesOf(test_support::GoldenText(PageWith({c.placed})));
    ASSERT_EQ(lines.size(), 3u * pc::kScreenRows);
    constexpr auto kRows = static_cast<std::size_t>(pc::kScreenRows);
    const auto row = static_cast<std::size_t>(c.placed.row - 1);
    const auto column = static_cast<std::size_t>(c.placed.column - 1);
    const auto blanks_after = pc::kScreenColumns - 1 - column;
    EXPECT_EQ(lines[row], std::string(column, ' ') + c.glyph + std::string(blanks_after, ' ')) << c.glyph;
    EXPECT_EQ(lines[kRows + row], std::string(column, '7') + c.foreground + std::string(blanks_after, '7')) << c.glyph;
    EXPECT_EQ(lines[2 * kRows + row], std::string(column, '0') + c.background + std::string(blanks_after, '0'))
        << c.glyph;
  }
}

TEST(GoldenForm, ADifferenceIsToldByBlockRowAndColumn) {
  const pc::Page blank = PageWith({});
  struct Case {
    Placed changed;
    std::string name;  // of the one line that differs
  };
  const Case cases[] = {
      {{2, 3, {'X', 7, 0}}, "text row 2:"},
      {{4, 1, {' ', 12, 0}}, "foreground row 4:"},
      {{25, 80, {' ', 7, 3}}, "background row 25:"},
      {{9, 2, {' ', 23, 0}}, "background row 9:"},  // the blink alone
  };
  EXPECT_EQ(test_support::GoldenDifference(test_support::GoldenText(blank), test_support::GoldenText(blank)), "");
  for (const auto& c : cases) {
    const std::string told = test_support::GoldenDifference(test_support::GoldenText(blank),
                                                            test_support::GoldenText(PageWith({c.changed})));
    const auto lines = LinesOf(told);
    // The name, the line wanted, the line got, and the caret under the changed column
    // (past the ten columns of "  wanted |").
    ASSERT_EQ(lines.size(), 4u) << told;
    EXPECT_EQ(lines[0], c.name) << told;
    EXPECT_EQ(lines[3], std::string(static_cast<std::size_t>(10 + c.changed.column - 1), ' ') + "^") << told;
  }
}

}  // namespace
