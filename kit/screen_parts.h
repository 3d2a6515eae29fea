#pragma once
// The parts every screen is drawn with: the sixteen colours of the text screen by
// name, a pair of colours, the corners of a box and the row and columns a text is
// centred in. Screens write them with designated initialisers, so a call reads as what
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

}  // namespace kit
