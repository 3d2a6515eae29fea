#include "kit/furniture.h"

#include <array>
#include <string>

#include "kit/window.h"

using namespace kit::colour;

namespace kit {

namespace {

constexpr std::string_view kProductLine = "T h e   T E E W I S E";

// The frame's inside is cleared 78 columns wide in both programs; in the narrower
// layout the right edge then lands on the last of these blanks.
constexpr int kWorkAreaBlanks = 78;

// Where the menu line starts on its bar, and the span the course program centres the
// product line and the title in.
constexpr int kMenuLineColumn = 3;
constexpr int kBarSpanLeft = 14;
constexpr int kBarSpanRight = 66;

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '); }

std::string Edge(char left, char fill, char right, int width) {
  return left + std::string(static_cast<std::size_t>(width - 2), fill) + right;
}

// A bar: `width` blanks of `background` over the whole row, then `text` placed on it.
void DrawBar(Kit& kit, int row, Colours colours, std::string_view text) {
  const Variant& variant = kit.variant;
  SetColours(kit, kBlack, colours.background);
  WriteAt(kit, row, 1, Blanks(variant.layout_width));
  if (variant.titles_centred_on_screen) {
    CenterText(kit, row, colours, text);
  } else {
    PutText(kit, {.row = row, .left = kBarSpanLeft, .right = kBarSpanRight}, colours, text);
  }
}

// The block letters of the logo, three rows of three cells each: full blocks (219),
// upper half blocks (223) and blanks, five half-cell rows high.
struct BlockLetter {
  char letter = 0;
  std::array<std::string_view, 3> rows;
};

constexpr std::array<BlockLetter, 6> kBlockLetters{{
    {'T', {"\xDF\xDB\xDF", " \xDB ", " \xDF "}},
    {'H', {"\xDB \xDB", "\xDB\xDF\xDB", "\xDF \xDF"}},
    {'E', {"\xDB\xDF\xDF", "\xDB\xDF ", "\xDF\xDF\xDF"}},
    {'W', {"\xDB \xDB", "\xDB\xDB\xDB", "\xDF \xDF"}},
    {'I', {"\xDF\xDB\xDF", " \xDB ", "\xDF\xDF\xDF"}},
    {'S', {"\xDB\xDF\xDF", "\xDF\xDF\xDB", "\xDF\xDF\xDF"}},
}};

std::string_view LetterRow(char letter, int row) {
  for (const BlockLetter& block : kBlockLetters) {
    if (block.letter == letter) return block.rows[static_cast<std::size_t>(row)];
  }
  return "   ";
}

// One row of a word in block letters: a blank, the letters two blanks apart, a blank.
std::string WordRow(std::string_view word, int row) {
  std::string line = " ";
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i > 0) line += "  ";
    line += LetterRow(word[i], row);
  }
  return line + " ";
}

// A plate's rule and block letters are centred between span_left and span_right, the
// rule on the plate's top edge and the letters on the three rows below it.
struct Plate {
  Box box;
  int span_left, span_right;
  int rule_length;
  std::string_view word;
};

constexpr std::array<Plate, 3> kPlates{{
    {.box = {.top = 6, .left = 31, .bottom = 10, .right = 49},
     .span_left = 33,
     .span_right = 49,
     .rule_length = 15,
     .word = "THE"},
    {.box = {.top = 12, .left = 14, .bottom = 16, .right = 37},
     .span_left = 15,
     .span_right = 37,
     .rule_length = 20,
     .word = "TEE"},
    {.box = {.top = 12, .left = 42, .bottom = 16, .right = 65},
     .span_left = 44,
     .span_right = 65,
     .rule_length = 20,
     .word = "WISE"},
}};

}  // namespace

void DrawScreenFrame(Kit& kit) {
  const int width = kit.variant.layout_width;
  SetColours(kit, kWhite, kBlue);
  WriteAt(kit, row::kFrameTop, 1, Edge(glyph::kTopLeft, glyph::kHorizontal, glyph::kTopRight, width));
  const std::string edge(1, glyph::kVertical);
  for (int work_row = row::kWorkAreaFirst; work_row <= row::kWorkAreaLast; ++work_row) {
    SetColours(kit, kBlack, kBlue);
    WriteAt(kit, work_row, 1, Blanks(kWorkAreaBlanks));
    SetColours(kit, kWhite, kBlue);
    WriteAt(kit, work_row, 1, edge);
    WriteAt(kit, work_row, width, edge);
  }
  SetColours(kit, kWhite, kBlue);
  WriteAt(kit, row::kFrameBottom, 1, Edge(glyph::kBottomLeft, glyph::kHorizontal, glyph::kBottomRight, width));
  HideCursor(kit);
}

void DrawTitleBar(Kit& kit, std::string_view title, const MenuBar& menu) {
  const Variant& variant = kit.variant;
  DrawBar(kit, row::kProductBar, {kWhite, kBrown}, kProductLine);
  DrawBar(kit, row::kTitleBar, {kYellow, kBlue}, title);

  SetColours(kit, kBlack, kCyan);
  WriteAt(kit, row::kMenuBar, 1, Blanks(variant.layout_width));
  SetColours(kit, kBlue, kCyan);
  WriteAt(kit, row::kMenuBar, kMenuLineColumn, menu.line);
  SetColours(kit, kWhite, kCyan);
  for (const HotText& hot : menu.hot) WriteAt(kit, row::kMenuBar, hot.column, hot.text);

  if (variant.f10_legend) {
    SetColours(kit, kBlue, kCyan);
    WriteAt(kit, row::kMenuBar, kLegendColumn, "F10= uit");
    SetColours(kit, kWhite, kCyan);
    WriteAt(kit, row::kMenuBar, kLegendHotColumn, "Q");
  }
  DrawScreenFrame(kit);
}

void DrawLogo(Kit& kit) {
  for (const Plate& plate : kPlates) {
    DrawWindow(kit, plate.box, {kBlack, kLightGrey}, kBlack, "");
    const int top = plate.box.top;
    PutText(kit, {.row = top, .left = plate.span_left, .right = plate.span_right}, {kLightGrey, kBrown},
            std::string(static_cast<std::size_t>(plate.rule_length), glyph::kUpperHalf));
    for (int row = 0; row < 3; ++row) {
      PutText(kit, {.row = top + 1 + row, .left = plate.span_left, .right = plate.span_right}, {kLightBlue, kBrown},
              WordRow(plate.word, row));
    }
  }
}

void CenterText(Kit& kit, int row, Colours colours, std::string_view text) {
  SetColours(kit, colours.foreground, colours.background);
  WriteAt(kit, row, (pc::kScreenColumns - static_cast<int>(text.size())) / 2 + 1, text);
}

}  // namespace kit
