#pragma once
// The course file's texts are code page 437 bytes; the files the data command reads and
// writes are UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace data {

std::string ClubTextToUtf8(std::string_view bytes);

// Whether `text` is valid UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);

struct ClubText {
  std::optional<std::string> bytes;  // the code page 437 bytes, when every character has one
  std::string problem;               // else why not
};

// Where `bytes` first hold a character whose byte is a control code (1 to 31, 127):
// the screen shows it as a glyph ("♥", "•"), but the field editors cannot type it and
// the printer takes it for a command.
std::optional<std::size_t> FirstControlGlyph(std::string_view bytes);

// The code page 437 bytes of a UTF-8 text: refused when it is no valid UTF-8 or holds
// a character that code page 437 does not have.
ClubText Utf8ToClubText(std::string_view utf8);

}  // namespace data
