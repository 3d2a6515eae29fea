#pragma once
// The parts every screen is drawn with: the sixteen colours of the text screen by
// name, a pair of colours, the corners of a box and the row and columns a text is
// centred in; the rows of the furniture and the limits a box is moved into. Screens
// write them with designated initialisers, so a call reads as what
// it draws: DrawWindow(kit, {.top = 9, .left = 14, .bottom = 14, .right = 64},
// {kLightRed, kBlue}, kBlack, " <><>  W A R N I N G  <><> ").

namespace kit {

// The text screen's colours. A foreground from 16 up blinks (see Blinking).
namespace colour {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

// The blinking form of a foreground colour.
constexpr int Blinking(int foreground) { return foreground + 16; }
}  // namespace colour

// A foreground on a background colour.
struct Colours {
  int foreground;
  int background;
};

// The corners of a framed box: (top, left) and (bottom, right).
struct Box {
  int top;
  int left;
  int bottom;
  int right;
};

// Where a text is centred: on `row`, between the columns `left` and `right`.
struct Span {
  int row;
  int left;
  int right;
};

// The shadow colour of a box drawn without a shadow.
inline constexpr int kNoShadow = -1;

// The rows of the furniture every screen shares: three bars at the top, then the
// frame's top edge, the work area inside it and its bottom edge. Rows 24 and 25 are
// never painted by it.
namespace row {
inline constexpr int kProductBar = 1;
inline constexpr int kTitleBar = 2;  // the running date and time sit at its ends
inline constexpr int kMenuBar = 3;
inline constexpr int kFrameTop = 4;
inline constexpr int kWorkAreaFirst = 5;
inline constexpr int kWorkAreaLast = 22;
inline constexpr int kFrameBottom = 23;
}  // namespace row

// The key legend "F10= uit" at the right of the menu bar, and its hot letter Q.
inline constexpr int kLegendColumn = 69;
inline constexpr int kLegendHotColumn = 73;

// What a box's corners and colours are moved into: a top row on the work area's last
// row at the lowest, a bottom row down to the frame's bottom edge, a right column of
// at least 3, both columns within the screen's 80; a foreground of the sixteen colours
// or their blinking forms, a background of the first eight, a shadow of the sixteen.
namespace box_limit {
inline constexpr int kFirstRow = 1;
inline constexpr int kLowestTop = row::kWorkAreaLast;
inline constexpr int kHighestBottom = 3;
inline constexpr int kLowestBottom = row::kFrameBottom;
inline constexpr int kFirstColumn = 1;
inline constexpr int kLeastRight = 3;
inline constexpr int kLastColumn = 80;
inline constexpr int kLastForeground = colour::Blinking(colour::kWhite);
inline constexpr int kLastBackground = colour::kLightGrey;
inline constexpr int kLastShadow = colour::kWhite;
}  // namespace box_limit

}  // namespace kit
