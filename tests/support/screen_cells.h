#pragma once
// Cell checks for screen tests: what a row holds from a column on, character and
// colours, on a page of the headless screen. Inline, as only test programs link
// GoogleTest.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "platform/headless/screen_text.h"

namespace test_support {

// Every cell of `text` from (row, column) on, in foreground on background, on `page`.
inline testing::AssertionResult CellsAre(const pc::TextScreen& screen, int row, int column, std::string_view text,
                                         int foreground, int background, int page = 0) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int at = column + static_cast<int>(i);
    const pc::Cell& cell = screen.At(row, at, page);
    const pc::Cell wanted{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(foreground),
                          static_cast<std::uint8_t>(background)};
    if (cell != wanted) {
      return testing::AssertionFailure() << "cell (" << row << ", " << at << ") holds " << int{cell.character} << " in "
                                         << int{cell.foreground} << " on " << int{cell.background} << ", wanted "
                                         << int{wanted.character} << " in " << foreground << " on " << background;
    }
  }
  return testing::AssertionSuccess();
}

// `count` cells from (row, column) on that nothing has written to.
inline testing::AssertionResult Untouched(const pc::TextScreen& screen, int row, int column, int count = 1) {
  for (int at = column; at < column + count; ++at) {
    if (screen.At(row, at) != pc::Cell{}) {
      return testing::AssertionFailure() << "cell (" << row << ", " << at << ") was written";
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace test_support
