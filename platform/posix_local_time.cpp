/*
 * Reads the system time and breaks it into local calendar fields.
 */
#include <ctime>

#include "platform/local_time.h"

namespace platform {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace platform
