/*
 * Turns boxes and centred texts into rows of characters and writes them through WriteAt in the
 * kit's current colours. DrawWindow first brings the corners and colours into range, then paints
 * frame, shadow and title in that order, each over the one before. Its rows pass through
 * WriteClipped, while PutText writes directly and relies on its span lying on the screen.
 */
#include "kit/window.h"

#include <algorithm>
#include <string>

namespace kit {

namespace {

// The corners are clamped with box_limit but WriteClipped cuts at pc::kScreenColumns; the two
// widths must agree.
static_assert(box_limit::kLastColumn == pc::kScreenColumns);

int Clamp(int value, int low, int high) { return std::clamp(value, low, high); }

// A negative count gives an empty string; cast unchecked to size_t it would become a huge length
// and the string would throw.
std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), c); }

// Writes the part of `text` that lies on the screen, never wrapping past column 80:
// a box or shadow at the screen's edge is cut there.
void WriteClipped(Kit& kit, int row, int column, std::string_view text) {
  // Column 80 leaves room for one character and column 81 for none, so a box ending at column 80
  // gets no shadow on its right.
  int room = pc::kScreenColumns - column + 1;
  if (room <= 0) return;
  if (static_cast<int>(text.size()) > room) text = text.substr(0, static_cast<std::size_t>(room));
  WriteAt(kit, row, column, text);
}

}  // namespace

void DrawWindow(Kit& kit, Box box, Colours colours, int shadow, std::string_view title) {
  const int top = Clamp(box.top, box_limit::kFirstRow, box_limit::kLowestTop);
  const int bottom = Clamp(box.bottom, box_limit::kHighestBottom, box_limit::kLowestBottom);
  const int right = Clamp(box.right, box_limit::kLeastRight, box_limit::kLastColumn);
  const int left = Clamp(box.left, box_limit::kFirstColumn, box_limit::kLastColumn);
  int foreground = colours.foreground;
  int background = colours.background;
  if (foreground < 0 || foreground > box_limit::kLastForeground) foreground = colour::kLightGrey;
  if (background < 0 || background > box_limit::kLastBackground) background = colour::kBlack;
  if (shadow > box_limit::kLastShadow) shadow = colour::kBlack;
  // Measured on the clamped corners: between columns 14 and 64 a title may have 46 characters,
  // which with its two marks fill columns 16 to 63, just short of the corner.
  if (static_cast<int>(title.size()) > right - left - 4) title = {};

  const int lines = bottom - top + 1;
  const int inner = right - left - 1;
  SetColours(kit, foreground, background);
  for (int i = 1; i <= lines; ++i) {
    std::string line;
    // The last row is tested before the first, so a box of a single row gets the bottom edge.
    if (i == lines) {
      line = glyph::kBottomLeft + Repeat(glyph::kHorizontal, inner) + glyph::kBottomRight;
    } else if (i == 1) {
      line = glyph::kTopLeft + Repeat(glyph::kHorizontal, inner) + glyph::kTopRight;
    } else {
      line = glyph::kVertical + Repeat(' ', inner) + glyph::kVertical;
    }
    WriteClipped(kit, top + i - 1, left, line);
  }

  // The blocks fill their whole cell, so the shadow colour is set as the foreground. The side
  // strip starts one row below the top and the lower strip two columns in from the left.
  if (shadow >= 0) {
    SetColours(kit, shadow, colour::kBlack);
    const std::string strip = Repeat(glyph::kFullBlock, 2);
    for (int row = top + 1; row <= bottom + 1; ++row) WriteClipped(kit, row, right + 1, strip);
    WriteClipped(kit, bottom + 1, left + 2, Repeat(glyph::kFullBlock, right - left));
  }

  SetColours(kit, foreground, background);
  if (!title.empty()) {
    std::string marked = glyph::kLeftHalf + std::string(title) + glyph::kRightHalf;
    WriteClipped(kit, top, left + 2, marked);
  }
}

void PutText(Kit& kit, Span span, Colours colours, std::string_view text) {
  SetColours(kit, colours.foreground, colours.background);
  const int width = span.right - span.left;
  const int length = static_cast<int>(text.size());
  if (length > width) return;
  // With columns 14 to 66 the width is 52; a text of 5 leaves 47, half of which rounds down to 23,
  // so it starts at column 37.
  WriteAt(kit, span.row, span.left + (width - length) / 2, text);
}

}  // namespace kit
