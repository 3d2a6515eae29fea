#pragma once
// The local date and time of day now, as the operating system keeps them (time zone and
// summer time included).

#include <ctime>

namespace platform::posix {

std::tm LocalNow();

}  // namespace platform::posix
