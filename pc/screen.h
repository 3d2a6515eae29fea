#pragma once
// The text screen as DOS video memory: four display pages of 25 x 80 cells, each a
// code page 437 byte with a foreground (0-15, 16 added for blinking) and a background
// (0-7). Page 0 is the one the user sees; pages 1 to 3 hold saved copies of it.
// Writing puts bytes at the current position in the current colours and never scrolls.

#include <array>
#include <cstdint>
#include <string_view>

namespace pc {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kDisplayPages = 4;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const Cell&) const = default;
};

using Page = std::array<Cell, std::size_t{kScreenRows} * kScreenColumns>;

class TextScreen {
 public:
  TextScreen();

  // Position and colours of the next write; rows and columns count from 1. A position
  // outside the screen is kept as given: text written there is dropped.
  void SetPosition(int row, int column);
  void SetColours(int foreground, int background);
  int row() const { return row_; }
  int column() const { return column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // Writes bytes on page 0 at the position in the current colours and advances the
  // position. A character past column 80 goes on at column 1 of the next row; nothing
  // below row 25 is ever written, and the screen never scrolls.
  void Write(std::string_view bytes);

  // Fills page 0 with blanks in the current colours and moves the position home.
  void Clear();

  void SetCursorVisible(bool visible);
  bool cursor_visible() const { return cursor_visible_; }

  // Copies a whole page over another (page 0 to a spare page and back).
  void CopyPage(int from, int to);

  const Cell& At(int row, int column, int page = 0) const;
  const Page& page(int index) const;

  // Counts every change of page 0 or the cursor, so a presenter can tell cheaply
  // whether anything needs drawing.
  std::uint64_t revision() const { return revision_; }

 private:
  std::array<Page, kDisplayPages> pages_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  bool cursor_visible_ = true;
  std::uint64_t revision_ = 0;
};

}  // namespace pc
