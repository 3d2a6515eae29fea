#pragma once
// A whole machine for tests: the headless doubles and the real files in a folder.
// Construct it and run a program on `platform`; afterwards look at the screen, the
// files, the printer bytes and the programs started.

#include <string>

#include "native_files.h"
#include "platform/headless/faulty_files.h"
#include "platform/headless/recorders.h"
#include "platform/headless/scripted_keys.h"
#include "platform/headless/virtual_clock.h"
#include "platform/platform.h"

namespace platform::headless {

class HeadlessMachine {
 public:
  explicit HeadlessMachine(const std::string& folder)
      : keys(clock),
        real_files(folder),
        files(real_files),
        platform(Services{clock, display, keys, tones, printer, files, launcher}) {}

  VirtualClock clock;
  ScriptedKeys keys;
  RecordingTones tones;
  MemoryPrinter printer;
  RecordingLauncher launcher;
  CountingDisplay display;
  NativeFileSystem real_files;
  FaultyFiles files;  // the real files, with a seam for injected failures
  Platform platform;
};

}  // namespace platform::headless
