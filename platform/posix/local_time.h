#pragma once
// The local date and time of day now, as the operating system keeps them (time zone and
// summer time included).

#include <cstdint>
#include <ctime>

namespace platform::posix {

std::tm LocalNow();
// The local date and time of `seconds` since 1970-01-01 00:00 UTC.
std::tm LocalTimeAt(std::int64_t seconds);

}  // namespace platform::posix
