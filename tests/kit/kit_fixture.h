#pragma once
// A kit on a headless machine, and cell checks for the kit's tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kit/kit.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/screen_text.h"
#include "tests/support/temp_folder.h"

namespace kit_test {

struct KitMachine {
  explicit KitMachine(kit::Program program) : kit(machine.platform, program) {}

  const platform::TextScreen& screen() const { return machine.platform.screen; }

  test_support::TempFolder folder;
  platform::headless::HeadlessMachine machine{folder.path()};
  kit::Kit kit;
};

inline const char* NameOf(kit::Program program) { return program == kit::Program::kCourse ? "MODC" : "MODS"; }

// Every cell of `text` from (row, column) on, in foreground on background.
inline testing::AssertionResult CellsAre(const platform::TextScreen& screen, int row, int column, std::string_view text,
                                         int foreground, int background) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int at = column + static_cast<int>(i);
    const platform::Cell& cell = screen.At(row, at);
    const platform::Cell wanted{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(foreground),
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
inline testing::AssertionResult Untouched(const platform::TextScreen& screen, int row, int column, int count = 1) {
  for (int at = column; at < column + count; ++at) {
    if (screen.At(row, at) != platform::Cell{}) {
      return testing::AssertionFailure() << "cell (" << row << ", " << at << ") was written";
    }
  }
  return testing::AssertionSuccess();
}

inline std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

}  // namespace kit_test
