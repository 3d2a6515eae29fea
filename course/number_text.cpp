#include "course/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace course {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double NumberValue(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    negative = text[at] == '-';
    ++at;
  }
  // The digits go to the conversion without the sign, so that its range check sees
  // the magnitude alone.
  const std::size_t first = at;
  bool whole_digits = false;
  bool significant_whole = false;  // a whole part that is more than zeros
  while (at < text.size() && IsDigit(text[at])) {
    whole_digits = true;
    if (text[at] != '0') significant_whole = true;
    ++at;
  }
  bool fraction_digits = false;
  if (at < text.size() && text[at] == '.') {
    std::size_t point = at++;
    while (at < text.size() && IsDigit(text[at])) {
      fraction_digits = true;
      ++at;
    }
    if (!fraction_digits) at = point;  // "5." reads as 5
  }
  if (!whole_digits && !fraction_digits) return 0.0;

  double magnitude = 0.0;
  const std::string_view number = text.substr(first, at - first);
  const auto result =
      std::from_chars(number.data(), number.data() + number.size(), magnitude, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Only a whole part of many digits is too large; a fraction alone can only be too
    // small.
    magnitude = significant_whole ? std::numeric_limits<double>::max() : 0.0;
  } else if (result.ec != std::errc()) {
    magnitude = 0.0;
  }
  return negative ? -magnitude : magnitude;
}

float SinglePrecision(double value) {
  // The largest single plus half its last step: from there on the rounding goes to
  // infinity (the tie too, the largest single being odd).
  constexpr double kOverflow = 0x1.ffffffp127;
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (value >= kOverflow) return std::numeric_limits<float>::infinity();
  if (value <= -kOverflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

std::int16_t WholeNumber(double value) {
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  if (std::isnan(value)) return 0;
  if (value <= kLow) return std::numeric_limits<std::int16_t>::min();
  if (value >= kHigh) return std::numeric_limits<std::int16_t>::max();
  // Inside those bounds the whole part fits an integer: the floor and its parity are
  // taken from it exactly, with nothing of the maths library, which the data command
  // would otherwise load at every start for this alone.
  const auto truncated = static_cast<long>(value);
  const long below = static_cast<double>(truncated) > value ? truncated - 1 : truncated;
  const double rest = value - static_cast<double>(below);
  long whole = below;
  if (rest > 0.5 || (rest == 0.5 && below % 2 != 0)) whole = below + 1;
  return static_cast<std::int16_t>(whole);
}

}  // namespace course
