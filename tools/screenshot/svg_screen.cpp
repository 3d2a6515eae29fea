/*
 * Turns a page of character cells into SVG text in two passes over the grid: first a rectangle for
 * each background, then the glyphs that are not blank. SVG paints in document order, so a glyph
 * reaching past its cell is not covered by a neighbour's background. Both passes share the same
 * cell index and the cell size from the header.
 */
#include "tools/screenshot/svg_screen.h"

#include <array>

#include "pc/cp437.h"

namespace screenshot {
namespace {

// The position is the colour number, so the order matters: 6 is the brown #AA5500 and 14 the
// yellow #FFFF55.
constexpr std::array<std::string_view, 16> kVgaColours = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

// The font fills the cell from top to bottom, so that the lines of the box characters
// meet; the baseline sits at the font's ascent.
constexpr int kFontSize = 17;
constexpr std::string_view kBaseline = "15.8";

bool IsBlank(std::string_view glyph) { return glyph == " " || glyph == "\u00A0"; }

// Working byte by byte is fine for UTF-8, since the bytes of a multibyte character are never equal
// to an ASCII sign.
void AppendEscaped(std::string& out, std::string_view glyph) {
  for (char c : glyph) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
}

}  // namespace

// The mask keeps the index within 0 to 15, so at() cannot throw; 23 gives colour 7.
std::string_view VgaColour(int colour) { return kVgaColours.at(static_cast<std::size_t>(colour & 15)); }

std::string ScreenToSvg(const pc::Page& page) {
  const int width = pc::kScreenColumns * kCellWidth;
  const int height = pc::kScreenRows * kCellHeight;
  std::string out;
  // Room for about 130 bytes for each of the 2000 cells, which avoids repeated growth of the
  // string.
  out.reserve(std::size_t{256} * 1024);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">\n";
  out += "<g shape-rendering=\"crispEdges\">\n";
  for (int row = 0; row < pc::kScreenRows; ++row) {
    for (int column = 0; column < pc::kScreenColumns; ++column) {
      // Cells lie row by row: row 2, column 5 is cell 2 * 80 + 5 = 165.
      const pc::Cell& cell = page[static_cast<std::size_t>(row * pc::kScreenColumns + column)];
      out += "<rect x=\"" + std::to_string(column * kCellWidth) + "\" y=\"" + std::to_string(row * kCellHeight) +
             "\" width=\"" + std::to_string(kCellWidth) + "\" height=\"" + std::to_string(kCellHeight) + "\" fill=\"";
      out += VgaColour(cell.background & 7);
      out += "\"/>\n";
    }
  }
  out += "</g>\n";
  out += "<g font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Consolas, 'Courier New', monospace\" font-size=\"" +
         std::to_string(kFontSize) + "\" text-anchor=\"middle\" xml:space=\"preserve\">\n";
  for (int row = 0; row < pc::kScreenRows; ++row) {
    for (int column = 0; column < pc::kScreenColumns; ++column) {
      const pc::Cell& cell = page[static_cast<std::size_t>(row * pc::kScreenColumns + column)];
      const std::string_view glyph = pc::kCp437Utf8[cell.character];
      if (IsBlank(glyph)) continue;
      // The x is the middle of the cell, to match text-anchor, and dy lowers the text from the
      // cell's top to the baseline. Column 3, row 2 gives x 35 and a baseline at 40 + 15.8 = 55.8.
      out += "<text x=\"" + std::to_string(column * kCellWidth + kCellWidth / 2) + "\" y=\"" +
             std::to_string(row * kCellHeight) + "\" dy=\"";
      out += kBaseline;
      out += "\" fill=\"";
      out += VgaColour(cell.foreground & 15);
      out += "\">";
      AppendEscaped(out, glyph);
      out += "</text>\n";
    }
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace screenshot
