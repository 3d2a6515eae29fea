/*
 * Keeps the text screen in memory as pages of cells, with a write position and current colours.
 * Writing and clearing affect page 0, the visible one; other pages change by copying. A revision
 * counter goes up with changes to what is shown.
 */
#include "pc/screen.h"

#include <stdexcept>

namespace pc {

namespace {
// Callers have checked that the cell is on the screen, so the index is never negative.
std::size_t Index(int row, int column) { return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1)); }
}  // namespace

TextScreen::TextScreen() = default;

void TextScreen::SetPosition(int row, int column) {
  row_ = row;
  column_ = column;
  ++revision_;  // the cursor moves with the position
}

// Higher bits are dropped, so foreground 32 becomes 0. The revision stays, since only later writes
// use the colours.
void TextScreen::SetColours(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 7;
}

void TextScreen::Write(std::string_view bytes) {
  Page& visible = pages_[0];
  for (char byte : bytes) {
    // The wrap waits for the next byte: filling the last column leaves the position just past it,
    // on the same row.
    if (column_ > kScreenColumns) {
      column_ = 1;
      ++row_;
    }
    // Bytes that fall off the screen are dropped while the position still advances; nothing
    // scrolls.
    if (row_ >= 1 && row_ <= kScreenRows && column_ >= 1) {
      visible[Index(row_, column_)] = Cell{static_cast<std::uint8_t>(byte), static_cast<std::uint8_t>(foreground_),
                                           static_cast<std::uint8_t>(background_)};
    }
    ++column_;
  }
  ++revision_;
}

void TextScreen::Clear() {
  pages_[0].fill(Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
  row_ = 1;
  column_ = 1;
  ++revision_;
}

void TextScreen::SetCursorVisible(bool visible) {
  if (cursor_visible_ != visible) ++revision_;
  cursor_visible_ = visible;
}

void TextScreen::CopyPage(int from, int to) {
  // A negative page number turns into a huge index, so at() throws for it as for one too high.
  pages_.at(static_cast<std::size_t>(to)) = pages_.at(static_cast<std::size_t>(from));
  if (to == 0) ++revision_;
}

const Cell& TextScreen::At(int row, int column, int page) const {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    throw std::out_of_range("screen cell outside 25 x 80");
  }
  return pages_.at(static_cast<std::size_t>(page))[Index(row, column)];
}

const Page& TextScreen::page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }

}  // namespace pc
