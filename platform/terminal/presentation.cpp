#include "platform/terminal/presentation.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform::terminal {

namespace {

// The entries of the 256-colour palette nearest the VGA colours. The 16 basic entries
// follow the user's theme, which can turn brown into yellow or blue into navy.
constexpr int kNearestVga[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

// The ANSI colour of each DOS colour: DOS counts blue, green, red; ANSI red, green, blue.
constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The RGB value of an entry of the 256-colour palette: its 6 x 6 x 6 cube from entry 16,
// its greys from entry 232.
int PaletteRgb(int entry) {
  if (entry >= 232) {
    const int grey = 8 + 10 * (entry - 232);
    return (grey << 16) | (grey << 8) | grey;
  }
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  const int cube = entry - 16;
  return (kLevels[cube / 36] << 16) | (kLevels[cube / 6 % 6] << 8) | kLevels[cube % 6];
}

}  // namespace

ColourDepth DepthOf(int colours) {
  if (colours > 256) return ColourDepth::kDirect;
  if (colours >= 256) return ColourDepth::k256;
  if (colours >= 16) return ColourDepth::kSixteen;
  if (colours >= 8) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

CellLook LookOf(int foreground, int background, ColourDepth depth) {
  CellLook look;
  look.blink = (foreground & 16) != 0;
  const int fg = foreground & 15;
  const int bg = background & 7;
  switch (depth) {
    case ColourDepth::k256:
      look.foreground = kNearestVga[fg];
      look.background = kNearestVga[bg];
      break;
    case ColourDepth::kDirect:
      // The same colours as on a 256-colour terminal, given by their RGB values.
      look.foreground = PaletteRgb(kNearestVga[fg]);
      look.background = PaletteRgb(kNearestVga[bg]);
      break;
    case ColourDepth::kSixteen:
      look.foreground = kAnsiOfDos[fg & 7] + (fg & 8);
      look.background = kAnsiOfDos[bg];
      break;
    case ColourDepth::kEight:
      look.foreground = kAnsiOfDos[fg & 7];
      look.background = kAnsiOfDos[bg];
      look.bold = (fg & 8) != 0;
      break;
    case ColourDepth::kNone: look.bold = (fg & 8) != 0; break;
  }
  return look;
}

// A tick of the clock changes a cell or two of one row: the rows are compared whole
// first, as bytes, and only a row that differs cell by cell.
std::vector<int> ChangedCells(const pc::Page& shown, const pc::Page& wanted) {
  static_assert(sizeof(pc::Cell) == 3, "a cell is its three bytes, with nothing between them");
  constexpr std::size_t kRowBytes = sizeof(pc::Cell) * pc::kScreenColumns;
  std::vector<int> changed;
  for (std::size_t start = 0; start < wanted.size(); start += pc::kScreenColumns) {
    if (std::memcmp(&shown[start], &wanted[start], kRowBytes) == 0) continue;
    for (std::size_t i = start; i < start + pc::kScreenColumns; ++i) {
      if (!(shown[i] == wanted[i])) changed.push_back(static_cast<int>(i));
    }
  }
  return changed;
}

std::string ResizeRequest(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

bool BellLimiter::MayRing(Millis now) {
  if (rung_ && now - last_ < 1000) return false;
  rung_ = true;
  last_ = now;
  return true;
}

}  // namespace platform::terminal
