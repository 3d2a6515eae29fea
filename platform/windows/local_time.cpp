/*
 * Breaks the current moment, or a given count of seconds since 1970, down into local time through
 * localtime_s.
 */
#include "platform/windows/local_time.h"

namespace platform::windows {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return local;
}

std::tm LocalTimeAt(std::int64_t seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

}  // namespace platform::windows
