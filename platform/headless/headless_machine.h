#pragma once
// A whole machine for tests, benchmarks and the screenshot tool: the headless doubles
// and the real files in a folder. Construct it and run a program on `platform` (see
// headless_run.h); afterwards look at the screen, the files, the printer bytes and the
// programs started.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/headless/faulty_files.h"
#include "platform/headless/recorders.h"
#include "platform/headless/scripted_keys.h"
#include "platform/headless/virtual_clock.h"
#include "platform/native_files.h"
#include "platform/platform.h"

namespace platform::headless {

// What a caller may hear of a run while it goes on. Each is optional.
struct RunHooks {
  // Called with the screen as each pause begins: the only look a caller gets at what
  // stays up for a second or two (a note after a mark, an answer written back).
  std::function<void(const pc::TextScreen&)> at_pause;
  // Asked before each key wait; when it says yes, the run ends there as though the
  // script were used up, before any later key can change the screen or the files.
  std::function<bool()> stop_at_key_wait;
};

// The keyboard a program sees on the machine: the key script's keys, with the hooks
// told of every pause and key wait.
class HookedKeys : public KeySource {
 public:
  HookedKeys(ScriptedKeys& script, const RunHooks& hooks) : script_(script), hooks_(hooks) {}
  void Watch(const pc::TextScreen& screen) { screen_ = &screen; }

  std::optional<pc::KeyEvent> Take() override { return script_.Take(); }
  std::optional<pc::KeyEvent> TakeFirstOf(const std::function<bool(const pc::KeyEvent&)>& wanted) override {
    return script_.TakeFirstOf(wanted);
  }
  bool WaitForKey(Millis deadline) override;
  bool WaitDuringPause(Millis deadline) override;
  int PendingStop() const override { return script_.PendingStop(); }

 private:
  ScriptedKeys& script_;
  const RunHooks& hooks_;
  const pc::TextScreen* screen_ = nullptr;
};

class HeadlessMachine {
 public:
  explicit HeadlessMachine(const std::string& folder);
  // The same over files of the caller's own (the real files with a test's seam).
  explicit HeadlessMachine(std::unique_ptr<FileSystem> own_files);
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  // Makes file operation `nth` from now on fail with `number`, and ends the run at the
  // first key wait after it, so that the failure's report and the files are seen as the
  // failure left them.
  void FailOperation(int nth, int number);

  RunHooks hooks;
  VirtualClock clock;
  ScriptedKeys keys;  // the script; the program reads it through `hooked_keys`
  RecordingTones tones;
  MemoryPrinter printer;
  RecordingLauncher launcher;
  CountingDisplay display;
  std::unique_ptr<FileSystem> native_files;
  FileSystem& real_files;
  FaultyFiles files;  // the real files, with a seam for injected failures
  HookedKeys hooked_keys;
  Platform platform;
};

}  // namespace platform::headless
