/*
 * Formats a time with strftime in the machine's time zone; a text longer than the 63 characters
 * the buffer holds comes back empty.
 */
#include "lptpdf/posix/local_time.h"

#include <time.h>

namespace lptpdf {

std::string LocalTime(const char* format, std::time_t when) {
  tm local{};
  localtime_r(&when, &local);
  char text[64];
  const std::size_t length = strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

}  // namespace lptpdf
