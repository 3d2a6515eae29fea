#include "course/rating_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace course {

namespace {

// The most significant digits a single-precision value is shown with.
constexpr int kSinglePrecisionDigits = 7;

// The digits of a number written as "d.ddde+XX" (to_chars' scientific form), without the
// point, and the decimal exponent of the first.
void SplitScientific(std::string_view form, std::string& digits, int& exponent) {
  const std::size_t e = form.find('e');
  digits.clear();
  for (char c : form.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::string_view power = form.substr(e + 1);
  if (power.starts_with('+')) power.remove_prefix(1);
  std::from_chars(power.data(), power.data() + power.size(), exponent);
}

// The shortest decimal digits (at most seven) that read back as `value`, with the
// decimal exponent of the first: 72.35f is "7235" and 1, although the float itself
// is 72.3499985. The rule is the value correctly rounded to one significant digit, then
// two, and so on, until the digits read back as the value, or seven of them. to_chars
// gives the shortest digits that read back, the nearest where more than one would;
// whenever there are at most seven, they are the rule's (checked over every float), and
// where there are more, no rounding to seven or fewer reads back, so the rule ends at
// seven.
void ShortestDigits(float value, std::string& digits, int& exponent) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  SplitScientific(std::string_view(text, static_cast<std::size_t>(end - text)), digits, exponent);
  if (digits.size() > static_cast<std::size_t>(kSinglePrecisionDigits)) {
    end = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::scientific,
                        kSinglePrecisionDigits - 1)
              .ptr;
    SplitScientific(std::string_view(text, static_cast<std::size_t>(end - text)), digits, exponent);
  }
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The value in tenths, rounded half away from zero on its shortest decimal form, as
// decimal digits of its magnitude ("723" for 72.3).
std::string Tenths(float magnitude) {
  if (magnitude == 0.0f) return "0";
  std::string digits;
  int exponent = 0;
  ShortestDigits(magnitude, digits, exponent);
  // How many of the digits stand before the second place after the point.
  const long kept = static_cast<long>(exponent) + 2;
  if (kept < 0) return "0";
  const auto keep = static_cast<std::size_t>(kept);
  if (keep >= digits.size()) return digits + std::string(keep - digits.size(), '0');
  const bool round_up = digits[keep] >= '5';
  std::string tenths = keep == 0 ? "0" : digits.substr(0, keep);
  if (round_up) Increment(tenths);
  return tenths;
}

}  // namespace

std::string RoundedRating(float rating) {
  std::string tenths = Tenths(std::fabs(rating));
  if (tenths.size() < 2) tenths.insert(tenths.begin(), 2 - tenths.size(), '0');
  return (std::signbit(rating) ? "-" : "") + tenths.substr(0, tenths.size() - 1) + "." + tenths.back();
}

std::string RatingText(float rating) {
  if (std::isnan(rating)) return "%NaN";
  if (std::isinf(rating)) return rating > 0 ? "%Inf" : "%-Inf";
  std::string fitted = RoundedRating(rating);
  if (fitted.size() < 4) fitted.insert(fitted.begin(), 4 - fitted.size(), ' ');
  if (fitted.size() == 4) return fitted;
  // Too wide for its place: marked with a percent sign, and cut to a short exponent
  // form when even that would leave the card.
  if (fitted.size() > 7) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0E", static_cast<double>(rating));
    fitted = text;
  }
  return "%" + fitted;
}

}  // namespace course
