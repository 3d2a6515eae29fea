/*
 * Builds rows and pages from TextAt, which reads one cell at a time, with rows and columns counted
 * from 1.
 */
#include "platform/headless/screen_text.h"

namespace platform::headless {

std::string RowText(const pc::TextScreen& screen, int row, int page) {
  return TextAt(screen, row, 1, pc::kScreenColumns, page);
}

std::string TextAt(const pc::TextScreen& screen, int row, int column, int length, int page) {
  std::string text;
  // Stops at the screen's edge: with 80 columns, column 78 and length 5 give 3 bytes.
  for (int c = column; c < column + length && c <= pc::kScreenColumns; ++c) {
    text.push_back(static_cast<char>(screen.At(row, c, page).character));
  }
  return text;
}

std::string PageText(const pc::TextScreen& screen, int page) {
  std::string text;
  for (int row = 1; row <= pc::kScreenRows; ++row) text += RowText(screen, row, page) + "\n";
  return text;
}

}  // namespace platform::headless
