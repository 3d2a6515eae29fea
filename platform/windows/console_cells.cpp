/*
 * Turns a page into console cells and finds which of them to write. CellsOf converts the page,
 * ChangedRuns compares the result with what was written before, and BlocksOf joins the runs into
 * rectangles.
 */
#include "platform/windows/console_cells.h"

#include <algorithm>

#include "pc/cp437.h"

namespace platform::windows {
namespace {

bool Same(const CHAR_INFO& a, const CHAR_INFO& b) {
  return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

}  // namespace

bool Blinks(const pc::Cell& cell) { return cell.foreground >= 16; }

bool AnyBlinking(const pc::Page& page) { return std::any_of(page.begin(), page.end(), Blinks); }

WORD AttributeOf(const pc::Cell& cell, bool blink_hidden) {
  // Three bits only, so the attribute's bright background bit stays clear.
  const int background = cell.background & 7;
  // Foreground 23 on background 1 gives 0x17 when shown and 0x11 when hidden.
  const int foreground = Blinks(cell) && blink_hidden ? background : cell.foreground & 15;
  return static_cast<WORD>(background << 4 | foreground);
}

ConsoleCells CellsOf(const pc::Page& page, bool blink_hidden) {
  ConsoleCells cells{};
  for (std::size_t i = 0; i < page.size(); ++i) {
    cells[i].Char.UnicodeChar = static_cast<WCHAR>(pc::Cp437ToUnicode(page[i].character));
    cells[i].Attributes = AttributeOf(page[i], blink_hidden);
  }
  return cells;
}

std::vector<CellRun> ChangedRuns(const ConsoleCells& written, const ConsoleCells& wanted) {
  std::vector<CellRun> runs;
  for (int row = 0; row < pc::kScreenRows; ++row) {
    const std::size_t start = static_cast<std::size_t>(row * pc::kScreenColumns);
    int first = -1;
    int last = -1;
    for (int column = 0; column < pc::kScreenColumns; ++column) {
      const std::size_t i = start + static_cast<std::size_t>(column);
      if (Same(written[i], wanted[i])) continue;
      if (first < 0) first = column;
      // Unchanged cells in between join the run: changes at columns 3 and 9 give 3 to 9.
      last = column;
    }
    if (first >= 0) runs.push_back(CellRun{row, first, last});
  }
  return runs;
}

std::vector<CellBlock> BlocksOf(const std::vector<CellRun>& runs) {
  std::vector<CellBlock> blocks;
  for (const CellRun& run : runs) {
    if (!blocks.empty()) {
      CellBlock& last = blocks.back();
      // Only the latest block can grow, so runs must come in row order, as ChangedRuns gives them.
      // Rows 2, 3 and 4 with equal columns become one block.
      if (last.bottom + 1 == run.row && last.first == run.first && last.last == run.last) {
        last.bottom = run.row;
        continue;
      }
    }
    blocks.push_back(CellBlock{run.row, run.row, run.first, run.last});
  }
  return blocks;
}

}  // namespace platform::windows
