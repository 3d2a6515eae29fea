// The rounding of a rating against the rule written out the slow way: the value printed
// with one significant digit, then two, up to seven, until the text reads back as the
// value, and that text rounded to tenths, halves away from zero. Taken over the values
// a rating holds (every hundredth to 1000 as typed, with the floats either side), every
// power of two, and a spread of bit patterns over the whole range of floats.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "course/rating_text.h"

namespace course_test {
namespace {

// The tenths of `magnitude` by the rule as printf and strtof give it.
std::string SlowTenths(float magnitude) {
  if (magnitude == 0.0f) return "0";
  char text[64];
  for (int count = 1; count <= 7; ++count) {
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(magnitude));
    if (count == 7 || std::strtof(text, nullptr) == magnitude) break;
  }
  const std::string form = text;
  std::string digits;
  for (std::size_t i = 0; i < form.find('e'); ++i) {
    if (form[i] != '.') digits += form[i];
  }
  const long keep = std::atol(form.c_str() + form.find('e') + 1) + 2;
  if (keep < 0) return "0";
  const auto kept = static_cast<std::size_t>(keep);
  if (kept >= digits.size()) return digits + std::string(kept - digits.size(), '0');
  std::string tenths = kept == 0 ? "0" : digits.substr(0, kept);
  if (digits[kept] >= '5') {
    std::size_t i = tenths.size();
    while (i > 0 && tenths[i - 1] == '9') tenths[--i] = '0';
    if (i == 0) {
      tenths.insert(tenths.begin(), '1');
    } else {
      ++tenths[i - 1];
    }
  }
  return tenths;
}

std::string SlowRounded(float rating) {
  std::string tenths = SlowTenths(std::fabs(rating));
  if (tenths.size() < 2) tenths.insert(tenths.begin(), 2 - tenths.size(), '0');
  return (std::signbit(rating) ? "-" : "") + tenths.substr(0, tenths.size() - 1) + "." + tenths.back();
}

std::vector<float> Values() {
  std::vector<float> values;
  for (int hundredths = 0; hundredths <= 100000; ++hundredths) {
    const auto value =
        static_cast<float>(std::strtod((std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
                                        std::to_string(hundredths % 10))
                                           .c_str(),
                                       nullptr));
    values.push_back(value);
    values.push_back(std::nextafter(value, 0.0f));
    values.push_back(std::nextafter(value, 2000.0f));
  }
  for (std::uint32_t exponent = 1; exponent < 255; ++exponent) {
    const float power = std::bit_cast<float>(exponent << 23);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0f));
    values.push_back(std::nextafter(power, INFINITY));
  }
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 7919u * 13u) values.push_back(std::bit_cast<float>(bits));
  return values;
}

TEST(RoundedRating, RoundsAsTheRuleWrittenOutTheSlowWay) {
  int wrong = 0;
  for (float value : Values()) {
    for (float signed_value : {value, -value}) {
      const std::string slow = SlowRounded(signed_value);
      if (course::RoundedRating(signed_value) != slow && ++wrong <= 10) {
        ADD_FAILURE() << std::hexfloat << signed_value << ": " << course::RoundedRating(signed_value) << ", not "
                      << slow;
      }
    }
  }
}

}  // namespace
}  // namespace course_test
