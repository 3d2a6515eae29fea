#pragma once
// Code page 437, the character set of the PC's text screen, and Unicode, the character
// set of today's terminals.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The glyph of every byte as UTF-8. Byte 0 shows as a blank, as on the PC screen.
extern const std::array<std::string_view, 256> kCp437Utf8;

// The code point of a byte's glyph.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is `code_point`, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);

// A string of code page 437 bytes as UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace pc
