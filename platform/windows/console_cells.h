#pragma once
// How the text screen becomes the console's cells: the DOS attribute byte is the
// console's own (foreground in the low four bits, background above), so colours map one
// to one; blinking, which the console lacks, is drawn by hiding the blinking cells'
// foreground every other half second; and only the cells that changed are written, a
// run of cells per row, runs of the same columns on rows one below the other together.

#include <windows.h>

#include <array>
#include <cstddef>
#include <vector>

#include "pc/screen.h"

namespace platform::windows {

using ConsoleCells = std::array<CHAR_INFO, std::size_t{pc::kScreenRows} * pc::kScreenColumns>;

// How long each phase of blinking lasts.
inline constexpr int kBlinkPhaseMs = 500;

// The console attribute of a cell; a blinking cell in its hidden phase shows its
// background in place of its foreground.
WORD AttributeOf(const pc::Cell& cell, bool blink_hidden);

bool Blinks(const pc::Cell& cell);
bool AnyBlinking(const pc::Page& page);

// The console's cells for a page: the glyph of each code page 437 byte as a character.
ConsoleCells CellsOf(const pc::Page& page, bool blink_hidden);

// A run of cells of one row, columns `first` to `last` counted from 0.
struct CellRun {
  int row = 0;
  int first = 0;
  int last = 0;
  bool operator==(const CellRun&) const = default;
};

// For each row where `wanted` differs from `written`, the run from its first changed
// cell to its last.
std::vector<CellRun> ChangedRuns(const ConsoleCells& written, const ConsoleCells& wanted);

// A block of cells, rows `top` to `bottom` and columns `first` to `last`, counted from 0.
struct CellBlock {
  int top = 0;
  int bottom = 0;
  int first = 0;
  int last = 0;
  bool operator==(const CellBlock&) const = default;
};

// The runs as blocks to write, each in one call: runs of rows one below the other that
// span the same columns (a blinking window, a box drawn anew) are one block, since
// every call to the console costs a round trip; no unchanged cell is added.
std::vector<CellBlock> BlocksOf(const std::vector<CellRun>& runs);

}  // namespace platform::windows
