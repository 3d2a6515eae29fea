#pragma once
// Small helpers over the texts of cells and the words of messages.

#include <algorithm>
#include <string>
#include <string_view>

namespace data {

// The text without the blanks before and after it.
inline std::string_view WithoutBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text between double quotes, as the messages show a cell.
inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The text with its ASCII letters made lower case, for names that any case may spell.
inline std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lowered;
}

}  // namespace data
