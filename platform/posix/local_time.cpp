/*
 * Breaks an epoch time into local calendar fields with localtime_r, which fills the caller's own
 * struct, not a shared one.
 */
#include "platform/posix/local_time.h"

namespace platform::posix {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::tm LocalTimeAt(std::int64_t seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

}  // namespace platform::posix
