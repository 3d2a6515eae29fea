#pragma once
// Framed boxes and centred text: the lowest layer of the kit. Both only write
// characters in the current colours; neither saves what lies beneath.

#include <string_view>

#include "kit/kit.h"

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

// A double-line box with corners (top, left) and (bottom, right), its inside cleared,
// a drop shadow in `shadow` on black unless `shadow` is negative, and `title` over the
// top edge. Out-of-range corners and colours are adjusted; a title too long for the
// box is dropped. Leaves the colours at foreground on background.
void DrawWindow(Kit& kit, int top, int left, int bottom, int right, int foreground, int background, int shadow,
                std::string_view title);

// Sets the colours and writes `text` on `row` centred between `left` and `right`
// (an odd blank goes to the right); a text longer than right - left is not written.
void PutText(Kit& kit, int row, int left, int right, int foreground, int background, std::string_view text);

}  // namespace kit
