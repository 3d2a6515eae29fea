#pragma once
// A whole machine for tests: the headless doubles and the real files in a folder.

#include <string>

#include "platform/headless/recorders.h"
#include "platform/headless/scripted_keys.h"
#include "platform/headless/virtual_clock.h"
#include "platform/platform.h"
#include "platform/posix_files.h"

namespace platform::headless {

class HeadlessMachine {
 public:
  explicit HeadlessMachine(const std::string& folder)
      : keys(clock),
        files(folder),
        platform(Services{clock, display, keys, tones, printer, files, launcher}) {}

  VirtualClock clock;
  ScriptedKeys keys;
  RecordingTones tones;
  MemoryPrinter printer;
  RecordingLauncher launcher;
  CountingDisplay display;
  PosixFileSystem files;
  Platform platform;
};

}  // namespace platform::headless
