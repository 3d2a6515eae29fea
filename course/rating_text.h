#pragma once
// A tee rating as the card and the listing show it: two digit places, a point and one
// decimal ("70.0", " 0.0"), rounded as the old BASIC formatting rounded a single-
// precision value: its shortest decimal form (at most 7 significant digits) rounded to
// one decimal, halves away from zero (64.25 "64.3", a typed 72.35 "72.4"); a value that does not fit four characters
// (or a damaged record's NaN or infinity) as a percent sign followed by the value, in at most eight characters.

#include <string>

namespace course {

std::string RatingText(float rating);

// A finite rating rounded so, whatever its width, with no padding: "64.3", "0.0",
// "-0.1", "1234.6".
std::string RoundedRating(float rating);

}  // namespace course
