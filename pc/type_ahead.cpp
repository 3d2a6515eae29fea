/*
 * Hands out keys one at a time from the type-ahead, which the device fills through Drain and Wait.
 */
#include "pc/type_ahead.h"

#include <algorithm>

namespace pc {

std::optional<KeyEvent> TakeOldest(TypeAhead& keys) {
  if (keys.empty()) return std::nullopt;
  KeyEvent key = keys.front();
  keys.pop_front();
  return key;
}

std::optional<KeyEvent> TakeFirstOf(TypeAhead& keys, const std::function<bool(const KeyEvent&)>& wanted) {
  const auto found = std::find_if(keys.begin(), keys.end(), wanted);
  if (found == keys.end()) return std::nullopt;
  KeyEvent key = *found;
  keys.erase(found);
  return key;
}

std::optional<KeyEvent> TypeAheadKeys::Take() {
  // Keys already waiting came before any the device still holds, so it is read only when they run
  // out.
  if (Keys().empty()) Drain();
  return TakeOldest(Keys());
}

std::optional<KeyEvent> TypeAheadKeys::TakeFirstOf(const std::function<bool(const KeyEvent&)>& wanted) {
  // The key looked for may be behind keys the device has not given yet.
  Drain();
  // Without pc:: the member of the same name would hide the free function.
  return pc::TakeFirstOf(Keys(), wanted);
}

bool TypeAheadKeys::WaitForKey(platform::Millis deadline) { return Wait(deadline); }

bool TypeAheadKeys::WaitDuringPause(platform::Millis deadline) { return Wait(deadline); }

}  // namespace pc
