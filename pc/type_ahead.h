#pragma once
// The type-ahead buffer of a real key source: the keys read from the device, in the
// order they came, until the program takes them.

#include <deque>
#include <functional>
#include <optional>

#include "pc/keys.h"
#include "platform/clock.h"
#include "platform/key_source.h"

namespace pc {

using TypeAhead = std::deque<KeyEvent>;

// The oldest key, taken out of the buffer.
std::optional<KeyEvent> TakeOldest(TypeAhead& keys);

// The oldest key that `wanted` picks, taken out; the keys around it keep their order.
std::optional<KeyEvent> TakeFirstOf(TypeAhead& keys, const std::function<bool(const KeyEvent&)>& wanted);

// The key source of a real keyboard, the terminal's or the console's: the keys the
// device gave wait in the type-ahead until the program takes them. The device says
// where its type-ahead is, reads into it what it has without waiting, and waits for a
// key.
class TypeAheadKeys : public platform::KeySource {
 public:
  std::optional<KeyEvent> Take() final;
  std::optional<KeyEvent> TakeFirstOf(const std::function<bool(const KeyEvent&)>& wanted) final;
  bool WaitForKey(platform::Millis deadline) final;
  bool WaitDuringPause(platform::Millis deadline) final;

 private:
  virtual TypeAhead& Keys() = 0;
  // Moves the keys the device has into the type-ahead, waiting for none.
  virtual void Drain() = 0;
  // Waits until a key is in the type-ahead, a stop comes or `deadline` has come; says
  // whether a key waits.
  virtual bool Wait(platform::Millis deadline) = 0;
};

}  // namespace pc
