#pragma once
// The course file's texts are code page 437 bytes; the files the data command reads and
// writes are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace data {

std::string ClubTextToUtf8(std::string_view bytes);

struct ClubText {
  std::optional<std::string> bytes;  // the code page 437 bytes, when every character has one
  std::string problem;               // else why not
};

// The code page 437 bytes of a UTF-8 text: refused when it is no valid UTF-8 or holds
// a character that code page 437 does not have.
ClubText Utf8ToClubText(std::string_view utf8);

}  // namespace data
