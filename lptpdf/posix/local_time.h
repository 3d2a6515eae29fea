#pragma once
// The machine's local time as text for the virtual printer's log and file names.

#include <ctime>
#include <string>

namespace lptpdf {

// `when` (the time now when not given) in strftime's `format`.
std::string LocalTime(const char* format, std::time_t when = std::time(nullptr));

}  // namespace lptpdf
