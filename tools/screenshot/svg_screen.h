#pragma once
// A text screen page as a picture: an SVG of 80 x 25 cells, each cell its background
// as a rectangle and its character as text in a monospace font, in the VGA colours.

#include <string>
#include <string_view>

#include "pc/screen.h"

namespace screenshot {

// Size of one cell in the picture's units; the picture is 80 cells wide, 25 high.
inline constexpr int kCellWidth = 10;
inline constexpr int kCellHeight = 20;

// The VGA colour of a colour number 0 to 15 as "#RRGGBB".
std::string_view VgaColour(int colour);

// The page as a complete SVG document. Every cell gets one <rect> of its background
// (0-7); every cell whose character is not blank gets one <text> in its foreground
// (a blinking foreground, 16-31, is drawn in its colour without the blink). Code page
// 437 is turned into Unicode; box characters and blocks are drawn as text.
std::string ScreenToSvg(const pc::Page& page);

}  // namespace screenshot
