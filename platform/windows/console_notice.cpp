/*
 * Measures a console against the 80 x 25 screen and builds the cells shown when it does not fit.
 * Each test works on the CONSOLE_SCREEN_BUFFER_INFO it is handed, without asking the console again
 * or keeping state. NoticeCells takes a column count such as ShownColumns gives.
 */
#include "platform/windows/console_notice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/enlarge_notice.h"

namespace platform::windows {

namespace {

constexpr WORD kNoticeAttribute = 0x07;  // light grey on black, as a terminal's own text

// Window edges are inclusive, hence the + 1: Top 0 and Bottom 24 are 25 rows, but a largest window
// of 20 rows makes the result 20.
int ShownRows(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  return std::min<int>(info.srWindow.Bottom - info.srWindow.Top + 1, info.dwMaximumWindowSize.Y);
}

}  // namespace

int ShownColumns(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  return std::min<int>(info.srWindow.Right - info.srWindow.Left + 1, info.dwMaximumWindowSize.X);
}

bool WindowTooSmall(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  return ShownColumns(info) < pc::kScreenColumns || ShownRows(info) < pc::kScreenRows;
}

bool LargestTooSmall(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  return info.dwMaximumWindowSize.X < pc::kScreenColumns || info.dwMaximumWindowSize.Y < pc::kScreenRows;
}

SMALL_RECT LargestWindow(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  // At least 1, so a reported size of 0 cannot give a right edge of -1; 80 columns give 79.
  const auto columns = static_cast<SHORT>(std::clamp<int>(info.dwMaximumWindowSize.X, 1, pc::kScreenColumns));
  const auto rows = static_cast<SHORT>(std::clamp<int>(info.dwMaximumWindowSize.Y, 1, pc::kScreenRows));
  return SMALL_RECT{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
}

ConsoleCells NoticeCells(int columns) {
  ConsoleCells cells{};
  for (CHAR_INFO& cell : cells) {
    cell.Char.UnicodeChar = L' ';
    cell.Attributes = kNoticeAttribute;
  }
  const std::vector<std::string> lines = NoticeLines(std::min(columns, pc::kScreenColumns));
  for (std::size_t row = 0; row < lines.size() && row < static_cast<std::size_t>(pc::kScreenRows); ++row) {
    const std::string& line = lines[row];
    for (std::size_t column = 0; column < line.size() && column < static_cast<std::size_t>(pc::kScreenColumns);
         ++column) {
      // The loop bounds cut lines that are too long or too many, which would otherwise spill into
      // the next row or past the last cell.
      cells[row * pc::kScreenColumns + column].Char.UnicodeChar = static_cast<wchar_t>(line[column]);
    }
  }
  return cells;
}

}  // namespace platform::windows
