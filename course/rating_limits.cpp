/*
 * Matches the course length as exact text: "9" gives 26 to 44, but " 9" gives 64 to 84.
 */
#include "course/rating_limits.h"

namespace course {

RatingLimits LimitsOf(const std::string& course_length) {
  if (course_length == "9") return {26, 44, " Limits ->  Low: 26   High: 44 "};
  return {64, 84, " Limits ->  Low: 64   High: 84 "};
}

}  // namespace course
