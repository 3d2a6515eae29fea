#pragma once
// The limits a tee rating is corrected within, by the installation's course length,
// and the values a new course starts with. The rating correction and the data command's
// import check ratings by the same rules.

#include <cstdint>
#include <string>

namespace course {

// The rating every tee of a new course starts with; the rating correction sets the real
// ones later.
inline constexpr float kDefaultRating = 70.0f;
inline constexpr std::int16_t kNewTeeCount = 6;

struct RatingLimits {
  std::int16_t low;
  std::int16_t high;
  const char* text;
};

// Nine holes are rated on their own limits; every other course length, a missing or
// damaged settings file included, on the eighteen-hole ones, the installation default.
RatingLimits LimitsOf(const std::string& course_length);

// Both limits are allowed values.
inline bool WithinLimits(const RatingLimits& limits, float value) {
  return value >= static_cast<float>(limits.low) && value <= static_cast<float>(limits.high);
}

}  // namespace course
