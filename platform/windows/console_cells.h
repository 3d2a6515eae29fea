#pragma once
// How the text screen becomes the console's cells: the DOS attribute byte is the
// console's own (foreground in the low four bits, background above), so colours map one
// to one; blinking, which the console lacks, is drawn by hiding the blinking cells'
// foreground every other half second; and only the cells that changed are written, a
// run of cells per row.

#include <windows.h>

#include <array>
#include <vector>

#include "platform/screen.h"

namespace platform::windows {

using ConsoleCells = std::array<CHAR_INFO, kScreenRows * kScreenColumns>;

// How long each phase of blinking lasts.
inline constexpr int kBlinkPhaseMs = 500;

// The console attribute of a cell; a blinking cell in its hidden phase shows its
// background in place of its foreground.
WORD AttributeOf(const Cell& cell, bool blink_hidden);

bool Blinks(const Cell& cell);
bool AnyBlinking(const Page& page);

// The console's cells for a page: the glyph of each code page 437 byte as a character.
ConsoleCells CellsOf(const Page& page, bool blink_hidden);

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

}  // namespace platform::windows
