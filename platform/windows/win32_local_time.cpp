/*
 * Breaks the current time into local calendar fields through the C runtime.
 */
#include "platform/windows/win32_local_time.h"

namespace platform::windows {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return local;
}

}  // namespace platform::windows
