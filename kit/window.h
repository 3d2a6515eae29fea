#pragma once
// Framed boxes and centred text: the lowest layer of the kit. Both only write
// characters in the current colours; neither saves what lies beneath.

#include <string_view>

#include "kit/kit.h"
#include "kit/screen_parts.h"

namespace kit {

// Box characters of code page 437.
namespace glyph {
inline constexpr char kTopLeft = '\xC9';      // 201
inline constexpr char kHorizontal = '\xCD';   // 205
inline constexpr char kTopRight = '\xBB';     // 187
inline constexpr char kVertical = '\xBA';     // 186
inline constexpr char kBottomLeft = '\xC8';   // 200
inline constexpr char kBottomRight = '\xBC';  // 188
inline constexpr char kFullBlock = '\xDB';    // 219
inline constexpr char kLeftHalf = '\xDD';     // 221, before a title
inline constexpr char kRightHalf = '\xDE';    // 222, after a title
inline constexpr char kUpperHalf = '\xDF';    // 223
}  // namespace glyph

// A double-line box, its inside cleared, a drop shadow in `shadow` on black unless
// `shadow` is kNoShadow (any negative colour), and `title` over the top edge.
// Out-of-range corners and colours are adjusted; a title too long for the box is
// dropped. Leaves the colours at the box's (adjusted) colours.
void DrawWindow(Kit& kit, Box box, Colours colours, int shadow, std::string_view title);

// Sets the colours and writes `text` on the span's row centred between its columns
// (an odd blank goes to the right); a text longer than right - left is not written.
void PutText(Kit& kit, Span span, Colours colours, std::string_view text);

}  // namespace kit
