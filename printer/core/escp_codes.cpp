#include "printer/core/escp_codes.h"

namespace printer {
namespace {

constexpr CodeSpan Whole(std::size_t length, std::size_t available) {
  return length <= available ? CodeSpan{length, true} : CodeSpan{available, false};
}

// A byte as an unsigned number, the way the codes' counts are sent.
constexpr std::size_t At(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

// A count sent low byte first, at `at`; none when the bytes end before it.
bool CountAt(std::string_view bytes, std::size_t at, std::size_t& count) {
  if (bytes.size() < at + 2) return false;
  count = At(bytes, at) + 256 * At(bytes, at + 1);
  return true;
}

// Codes that carry a list of stops ended by NUL (at most `most` of them).
CodeSpan EndedByNul(std::string_view bytes, std::size_t first, std::size_t most) {
  for (std::size_t at = first; at < bytes.size() && at <= first + most; ++at) {
    if (bytes[at] == '\0') return {at + 1, true};
  }
  // A list longer than the printer takes ends the code where the printer stops reading.
  if (bytes.size() > first + most) return {first + most + 1, true};
  return {bytes.size(), false};
}

// Bytes per column of bit-image graphics of density `mode`: 8-dot modes send one,
// 24-dot modes three, 48-dot modes six.
std::size_t BytesPerColumn(std::size_t mode) {
  if (mode >= 70) return 6;
  if (mode >= 32) return 3;
  return 1;
}

// ESC and the byte after it, then the code's own parameters.
CodeSpan MeasureEscape(std::string_view bytes) {
  const std::size_t size = bytes.size();
  if (size < 2) return {size, false};
  std::size_t count = 0;
  switch (bytes[1]) {
    // Codes of one parameter byte.
    case ' ':
    case '!':
    case '%':
    case '+':
    case '-':
    case '/':
    case '3':
    case 'A':
    case 'I':
    case 'J':
    case 'N':
    case 'Q':
    case 'R':
    case 'S':
    case 'U':
    case 'W':
    case 'a':
    case 'h':
    case 'i':
    case 'j':
    case 'k':
    case 'l':
    case 'm':
    case 'p':
    case 'q':
    case 'r':
    case 's':
    case 't':
    case 'w':
    case 'x':
    case '\x19': return Whole(3, size);
    // Two parameter bytes.
    case '$':
    case '?':
    case '\\':
    case 'c':
    case 'e':
    case 'f': return Whole(4, size);
    // Three parameter bytes.
    case 'X':  // a font by pitch and point size
    case ':':  // copy the ROM characters: NUL, the font, NUL
      return Whole(5, size);
    case 'C':  // page length in lines, or NUL and the length in inches
      if (size < 3) return {size, false};
      return Whole(bytes[2] == '\0' ? 4 : 3, size);
    case 'B':  // vertical tab stops
      return EndedByNul(bytes, 2, 16);
    case 'D':  // horizontal tab stops
      return EndedByNul(bytes, 2, 32);
    case 'b':  // vertical tab stops of a channel
      if (size < 3) return {size, false};
      return EndedByNul(bytes, 3, 16);
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':  // graphics: a column count and a byte a column
      if (!CountAt(bytes, 2, count)) return {size, false};
      return Whole(4 + count, size);
    case '*':  // graphics of a chosen density
      if (size < 3 || !CountAt(bytes, 3, count)) return {size, false};
      return Whole(5 + count * BytesPerColumn(At(bytes, 2)), size);
    case '^':  // 9-dot graphics: two bytes a column
      if (size < 3 || !CountAt(bytes, 3, count)) return {size, false};
      return Whole(5 + 2 * count, size);
    case '(':  // extended codes: a letter and the count of the bytes that follow
      if (size < 3 || !CountAt(bytes, 3, count)) return {size, false};
      return Whole(5 + count, size);
    case '&':  // user-defined characters: NUL, the first and last code, 12 bytes each
      if (size < 5) return {size, false};
      if (At(bytes, 4) < At(bytes, 3)) return {5, true};
      return Whole(5 + 12 * (At(bytes, 4) - At(bytes, 3) + 1), size);
    case '.':  // raster graphics: compression, two densities, dot rows and a column count
      if (size < 8) return {size, false};
      if (bytes[2] == '\0') {
        const std::size_t columns = At(bytes, 6) + 256 * At(bytes, 7);
        return Whole(8 + At(bytes, 5) * ((columns + 7) / 8), size);
      }
      return {8, true};  // compressed data cannot be measured without decoding it
    default:             // every other code is ESC and one byte
      return {2, true};
  }
}

}  // namespace

CodeSpan MeasureCode(std::string_view bytes) {
  if (bytes.empty()) return {0, false};
  if (bytes[0] == kEsc) return MeasureEscape(bytes);
  return {1, true};
}

}  // namespace printer
