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

}  // namespace pc
