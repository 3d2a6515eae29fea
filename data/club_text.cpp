/*
 * Converts texts between UTF-8 and code page 437, and finds the bytes that are control codes. One
 * strict decoder serves both the validity test and the conversion, so the two agree on what valid
 * UTF-8 is.
 */
#include "data/club_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "pc/cp437.h"

namespace data {

namespace {

// The next code point of `text` from `at`, which moves past it; nothing when the bytes
// there are no valid UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  // The caller keeps `at` inside the text. On failure `at` stays where it was.
  const auto lead = static_cast<std::uint8_t>(text[at]);
  int extra = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1Fu;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0Fu;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07u;
    least = 0x10000;
  } else {
    return std::nullopt;
  }
  // The last byte needed must exist: at 1 with two extra bytes needs index 3, so a text of 3 bytes
  // is refused.
  if (at + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: E2 99 A5 gives 2, then 0x99, then 0x2665.
    code = (code << 6) | (next & 0x3Fu);
  }
  // C1 BF decodes to 0x7F, below the least value for two bytes, and is refused as overlong.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  at += static_cast<std::size_t>(extra) + 1;
  return code;
}

}  // namespace

std::string ClubTextToUtf8(std::string_view bytes) { return pc::Cp437ToUtf8(bytes); }

bool IsUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (!NextCodePoint(text, at)) return false;
  }
  return true;
}

// Byte 0 is not reported. One byte is one character here, so the offset is also the character's
// position.
std::optional<std::size_t> FirstControlGlyph(std::string_view bytes) {
  const auto at = std::find_if(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return (byte >= 1 && byte < 32) || byte == 127;
  });
  if (at == bytes.end()) return std::nullopt;
  return static_cast<std::size_t>(at - bytes.begin());
}

// Stops at the first fault. An empty text gives empty bytes, not a missing value; a problem starts
// with its verb, so that the caller puts the subject before it.
ClubText Utf8ToClubText(std::string_view utf8) {
  std::string bytes;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto code = NextCodePoint(utf8, at);
    if (!code) return {std::nullopt, "is not valid UTF-8"};
    const auto byte = pc::UnicodeToCp437(*code);
    if (!byte) {
      char text[64];  // room for a code point of six digits
      std::snprintf(text, sizeof text, "holds U+%04X, which code page 437 does not have", static_cast<unsigned>(*code));
      return {std::nullopt, text};
    }
    bytes += static_cast<char>(*byte);
  }
  return {bytes, ""};
}

}  // namespace data
