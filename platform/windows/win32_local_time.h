#pragma once
// The local date and time of day now, as Windows keeps them (time zone and summer time
// included).

#include <ctime>

namespace platform::windows {

std::tm LocalNow();

}  // namespace platform::windows
