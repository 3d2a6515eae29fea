#pragma once
// The program-wide data of the start-up program, one object per run, passed to every
// procedure. Nothing of the start-up program lives anywhere else.

#include "kit/kit.h"
#include "platform/platform.h"
#include "settings/settings.h"

namespace startup {

struct StartupProgram {
  explicit StartupProgram(platform::Platform& machine) : kit(machine, kit::Program::kStartup) {}

  platform::Platform& platform() { return kit.platform; }

  kit::Kit kit;
  // Set once at start when "ITEM.003" already holds settings: such a file is never
  // rewritten, and the dialogue never runs.
  bool SettingsLoaded = false;
  // What the dialogue has collected so far; written when the review is accepted and
  // when the program is left.
  settings::SystemSettings Settings;
};

}  // namespace startup
