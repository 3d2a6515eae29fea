#pragma once
// The ESC/P byte stream taken apart into codes: how long each code is, so that a code
// the printer does not act on is skipped whole (its parameters and data included) and
// never printed as text, and a reset inside graphics data is not taken for a reset.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace printer {

inline constexpr char kEsc = '\x1B';

// A control byte below the blank, or DEL: never printed as a character.
constexpr bool IsControlByte(std::uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

// The length of the code at the start of `bytes` (which starts with ESC or a control
// byte), parameters and data included. `complete` is false when the bytes end before
// the code does; `length` is then the whole of `bytes`.
struct CodeSpan {
  std::size_t length = 0;
  bool complete = false;
};
CodeSpan MeasureCode(std::string_view bytes);

}  // namespace printer
