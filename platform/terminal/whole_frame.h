#pragma once
// The first frame on a blank screen, written in one go from the terminal's own
// sequences with each colour's sequence made once. ncurses' update works out a cursor
// move and formats the colour sequences afresh at each change of colour (the main menu
// has some 160), which took half of the course program's start.

#include <functional>
#include <optional>
#include <string>

#include "pc/screen.h"
#include "platform/terminal/presentation.h"

namespace platform::terminal {

// The terminal's sequences, without padding. An attribute the terminal lacks is empty.
struct FrameCodes {
  std::string normal;  // every attribute and colour off
  std::string bold;
  std::string blink;
  std::string default_colours;  // the terminal's own colours back, after `normal`
  std::function<std::string(int colour)> foreground;
  std::function<std::string(int colour)> background;
  std::function<std::string(int row)> row_start;  // the cursor to the row's first column
};

// The bytes that draw `page` over a blank screen in the terminal's normal attributes,
// the bottom right cell only `with_corner` (on a terminal that wraps at the margin at
// once, writing it scrolls the screen, which ncurses knows how to avoid), ending in the
// normal attributes with the cursor back at the top left corner, where a blank screen
// has it. Nothing when a glyph of the page does not take exactly one column, which only
// ncurses then knows how to show.
std::optional<std::string> WholeFrameBytes(const pc::Page& page, ColourDepth depth, const FrameCodes& codes,
                                           bool with_corner);

}  // namespace platform::terminal
