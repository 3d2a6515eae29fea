#include "course/rating_text.h"

#include <cmath>
#include <cstdio>

namespace course {

std::string RatingText(float rating) {
  const double value = rating;
  char text[64];
  if (std::isnan(value)) return "%NaN";
  if (std::isinf(value)) return value > 0 ? "%Inf" : "%-Inf";
  std::snprintf(text, sizeof text, "%4.1f", value);
  std::string fitted = text;
  if (fitted.size() == 4) return fitted;
  // Too wide for its place: marked with a percent sign, and cut to a short exponent
  // form when even that would leave the card.
  if (fitted.size() > 7) {
    std::snprintf(text, sizeof text, "%.0E", value);
    fitted = text;
  }
  return "%" + fitted;
}

}  // namespace course
