/*
 * Copies character cells of the text screen into strings, with PageText built on RowText and
 * RowText on TextAt.
 */
#include "platform/headless/screen_text.h"

namespace platform::headless {

std::string RowText(const TextScreen& screen, int row, int page) {
  return TextAt(screen, row, 1, kScreenColumns, page);
}

std::string TextAt(const TextScreen& screen, int row, int column, int length, int page) {
  std::string text;
  // Columns count from 1 and the right edge cuts the stretch: column 78 with length 5 gives 3
  // bytes.
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    text.push_back(static_cast<char>(screen.At(row, c, page).character));
  }
  return text;
}

std::string PageText(const TextScreen& screen, int page) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += RowText(screen, row, page) + "\n";
  return text;
}

}  // namespace platform::headless
