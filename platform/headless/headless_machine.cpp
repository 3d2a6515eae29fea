/*
 * Joins the doubles and the file seam into one Platform and puts the hooks between the program and
 * its key script, so that a run can be watched at pauses and ended at key waits.
 */
#include "platform/headless/headless_machine.h"

#include <utility>

namespace platform::headless {

bool HookedKeys::WaitForKey(Millis deadline) {
  if (hooks_.stop_at_key_wait && hooks_.stop_at_key_wait()) throw ScriptEnded{};
  return script_.WaitForKey(deadline);
}

bool HookedKeys::WaitDuringPause(Millis deadline) {
  if (hooks_.at_pause && screen_ != nullptr) hooks_.at_pause(*screen_);
  return script_.WaitDuringPause(deadline);
}

HeadlessMachine::HeadlessMachine(const std::string& folder) : HeadlessMachine(OpenNativeFiles(folder)) {}

HeadlessMachine::HeadlessMachine(std::unique_ptr<FileSystem> own_files)
    : keys(clock),
      native_files(std::move(own_files)),
      real_files(*native_files),
      files(real_files),
      hooked_keys(keys, hooks),
      platform(Services{clock, display, hooked_keys, tones, printer, files, launcher}) {
  // The screen belongs to `platform`, which is built after `hooked_keys`, so it can't be passed to
  // that constructor.
  hooked_keys.Watch(platform.screen);
}

void HeadlessMachine::FailOperation(int nth, int number) {
  files.FailOperation(nth, number);
  // With 10 operations counted and `nth` 3, key waits end the run from a count of 13 on.
  const int stop_after = files.operations() + nth;
  hooks.stop_at_key_wait = [this, stop_after] { return files.operations() >= stop_after; };
}

}  // namespace platform::headless
