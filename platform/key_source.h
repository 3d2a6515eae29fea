#pragma once
// Where keys come from: the terminal, or a test's key script. Keys wait in a
// type-ahead buffer until the program takes them. Nothing here knows the trapped keys:
// `Keyboard` (keyboard.h) checks them on every key taken.

#include <functional>
#include <optional>

#include "pc/keys.h"
#include "platform/clock.h"

namespace platform {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key of the type-ahead buffer, without waiting.
  virtual std::optional<pc::KeyEvent> Take() = 0;
  // The first key of the buffer that `wanted` picks, taken out of it; the keys around it
  // stay in their order.
  virtual std::optional<pc::KeyEvent> TakeFirstOf(const std::function<bool(const pc::KeyEvent&)>& wanted) = 0;
  // Waits until a key is in the buffer or `deadline` has come; says whether a key waits.
  // The program is waiting for the user here: a key wait, an error box, a menu.
  virtual bool WaitForKey(Millis deadline) = 0;
  // The same for a pause that a key press ends early. Only the test double tells the
  // two apart: its scripted user answers questions, not pauses.
  virtual bool WaitDuringPause(Millis deadline) = 0;
  // The termination signal (SIGTERM, SIGHUP, SIGINT) the process was sent and has not
  // acted on yet, or 0. The waits above end early when one comes.
  virtual int PendingStop() const { return 0; }
};

}  // namespace platform
