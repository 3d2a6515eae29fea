/*
 * Gives a test a kit running on its own headless machine and temporary folder, with a read-only
 * view of the screen that the drawing calls change.
 */
#pragma once
// A kit on a headless machine, and cell checks for the kit's tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kit/kit.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/screen_text.h"
#include "tests/support/screen_cells.h"
#include "tests/support/temp_folder.h"

namespace kit_test {

struct KitMachine {
  explicit KitMachine(kit::Program program) : kit(machine.platform, program) {}

  const pc::TextScreen& screen() const { return machine.platform.screen; }

  // Members are built in this order and destroyed in reverse: the machine needs the folder's path,
  // the kit the machine's platform.
  test_support::TempFolder folder;
  platform::headless::HeadlessMachine machine{folder.path()};
  kit::Kit kit;
};

inline const char* NameOf(kit::Program program) { return program == kit::Program::kCourse ? "MODC" : "MODS"; }

using test_support::CellsAre;
using test_support::Untouched;

inline std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

}  // namespace kit_test
