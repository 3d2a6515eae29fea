#pragma once
// A tee rating as the card and the listing show it: two digit places, a point and one
// decimal ("70.0", " 0.0"); a value that does not fit four characters (or a damaged
// record's NaN or infinity) as a percent sign followed by the value, in at most eight
// characters.

#include <string>

namespace course {

std::string RatingText(float rating);

}  // namespace course
