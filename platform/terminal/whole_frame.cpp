/*
 * Turns a page of cells into one string of terminal output, sending nothing itself. The cells are
 * walked row by row while the look last written is remembered, so a run of cells in the same look
 * costs only its characters. Colour sequences come from two small caches that live for one call. A
 * glyph of unsuitable width abandons the whole string, so the caller never holds part of a frame.
 */
#include "platform/terminal/whole_frame.h"

#include <wchar.h>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "pc/cp437.h"

namespace platform::terminal {

namespace {

// Each colour's sequence, made the first time it is needed: a page has a dozen or so.
class ColourSequences {
 public:
  explicit ColourSequences(const std::function<std::string(int)>& make) : make_(make) {}

  // The reference points into the vector, and a later call with a new colour may move it, so use
  // it at once.
  const std::string& Of(int colour) {
    for (const auto& [known, sequence] : made_) {
      if (known == colour) return sequence;
    }
    return made_.emplace_back(colour, make_(colour)).second;
  }

 private:
  const std::function<std::string(int)>& make_;
  std::vector<std::pair<int, std::string>> made_;
};

}  // namespace

std::optional<std::string> WholeFrameBytes(const pc::Page& page, ColourDepth depth, const FrameCodes& codes,
                                           bool with_corner) {
  // Whether each byte's glyph takes one column, asked once a byte.
  std::array<signed char, 256> narrow{};
  narrow.fill(-1);
  ColourSequences foregrounds(codes.foreground);
  ColourSequences backgrounds(codes.background);
  std::string bytes;
  bytes.reserve(8192);
  std::optional<CellLook> current;  // none: the normal attributes
  const std::size_t end = page.size() - (with_corner ? 0 : 1);
  for (std::size_t i = 0; i < end; ++i) {
    // Placing the cursor for each row keeps the result independent of how the terminal wraps after
    // the last column.
    if (i % pc::kScreenColumns == 0) bytes += codes.row_start(static_cast<int>(i / pc::kScreenColumns));
    const pc::Cell& cell = page[i];
    signed char& one_column = narrow[cell.character];
    // wcwidth gives -1 for an unprintable character; storing 0 for it keeps -1 meaning not asked
    // yet.
    if (one_column < 0) one_column = wcwidth(static_cast<wchar_t>(pc::Cp437ToUnicode(cell.character))) == 1 ? 1 : 0;
    if (one_column == 0) return std::nullopt;
    const CellLook look = LookOf(cell.foreground, cell.background, depth);
    // Going from bold 7 on 1 to plain 7 on 1 sends normal and then both colours again, since the
    // reset dropped them.
    if (!current || current->bold != look.bold || current->blink != look.blink) {
      // An attribute switched off takes every other one with it.
      if (current) bytes += codes.normal;
      if (look.bold) bytes += codes.bold;
      if (look.blink) bytes += codes.blink;
      if (look.foreground >= 0) bytes += foregrounds.Of(look.foreground);
      if (look.background >= 0) bytes += backgrounds.Of(look.background);
    } else {
      if (look.foreground != current->foreground && look.foreground >= 0) bytes += foregrounds.Of(look.foreground);
      if (look.background != current->background && look.background >= 0) bytes += backgrounds.Of(look.background);
    }
    current = look;
    bytes += pc::kCp437Utf8[cell.character];
  }
  if (current) bytes += codes.normal + codes.default_colours;
  bytes += codes.row_start(0);
  return bytes;
}

}  // namespace platform::terminal
