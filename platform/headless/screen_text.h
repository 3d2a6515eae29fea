#pragma once
// Reading the text screen in tests: a row of a page as text, a stretch of a row.

#include <string>

#include "pc/screen.h"

namespace platform::headless {

// The 80 code page 437 bytes of a row.
std::string RowText(const pc::TextScreen& screen, int row, int page = 0);
// `length` bytes of a row from `column`.
std::string TextAt(const pc::TextScreen& screen, int row, int column, int length, int page = 0);
// The whole page as 25 lines of 80 bytes, each ended by a line feed.
std::string PageText(const pc::TextScreen& screen, int page = 0);

}  // namespace platform::headless
