#pragma once
// Numbers typed into the numeric fields: the text's value as the platform's number
// conversion reads it, and the two narrowings the course program stores it through.

#include <cstdint>
#include <string_view>

namespace course {

// The value of the longest leading part of `text` that forms a number: an optional
// sign, digits, and a decimal point with more digits. Whatever follows is ignored
// ("12.5-3" is 12.5, "1.2.3" is 1.2); a text that starts with no number is 0 ("-",
// ".", "--5"). Read in double precision; a number beyond its range gives the largest
// double of its sign, one too small for it gives 0. Never fails, whatever the text.
double NumberValue(std::string_view text);

// `value` rounded to single precision, the way a real is held in a course record; a
// value beyond the single range becomes the infinity of its sign, which every limit
// check then refuses.
float SinglePrecision(double value);

// `value` rounded to the nearest whole number, a half to the even neighbour (2.5 is
// 2, 3.5 is 4), as a 16-bit integer; a value beyond that range gives its nearest end,
// so that no typed text can overflow it.
std::int16_t WholeNumber(double value);

}  // namespace course
