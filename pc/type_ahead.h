#pragma once
// The type-ahead buffer of a real key source: the keys read from the device, in the
// order they came, until the program takes them.

#include <deque>
#include <functional>
#include <optional>

#include "pc/keys.h"

namespace pc {

using TypeAhead = std::deque<KeyEvent>;

// The oldest key, taken out of the buffer.
std::optional<KeyEvent> TakeOldest(TypeAhead& keys);

// The oldest key that `wanted` picks, taken out; the keys around it keep their order.
std::optional<KeyEvent> TakeFirstOf(TypeAhead& keys, const std::function<bool(const KeyEvent&)>& wanted);

}  // namespace pc
