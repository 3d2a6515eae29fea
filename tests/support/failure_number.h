#pragma once
// The failure number an action raises, for tests of the numbered failures.

#include <optional>

#include "platform/failure.h"

namespace test_support {

// The number of the platform::Failure that `action` raises; nothing when it raises none.
template <typename Action>
std::optional<int> FailureNumberOf(Action&& action) {
  try {
    action();
  } catch (const platform::Failure& failure) {
    return failure.number();
  }
  return std::nullopt;
}

}  // namespace test_support
