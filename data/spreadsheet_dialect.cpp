/*
 * Finds how a CSV was saved by counting separators in its first line with text, and adapts number
 * cells to that. The Dialect that DialectOf returns is what WithDecimalPoint later needs to tell a
 * decimal comma from a separator.
 */
#include "data/spreadsheet_dialect.h"

#include <algorithm>
#include <array>

namespace data {

namespace {

// The separators in the order a tie between them is settled.
constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};

}  // namespace

bool HoldsText(std::string_view text) { return text.find_first_not_of(",;\t \"\r\n") != std::string_view::npos; }

// In the line Name;"Hall, room";Days the comma is quoted and not counted, so the semicolon wins by
// two to none.
Dialect DialectOf(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!HoldsText(line)) continue;
    std::array<std::size_t, kSeparators.size()> counts{};
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      for (std::size_t i = 0; i < kSeparators.size(); ++i) {
        if (c == kSeparators[i]) ++counts[i];
      }
    }
    // max_element returns the first of equal counts, so the order of kSeparators settles a tie.
    const auto most = std::max_element(counts.begin(), counts.end());
    if (*most == 0) return {',', false};
    return {kSeparators[static_cast<std::size_t>(most - counts.begin())], true};
  }
  return {};
}

std::string SeparatorName(char separator) {
  switch (separator) {
    case ';': return "a semicolon";
    case '\t': return "a tab";
    default: return "a comma";
  }
}

// With a semicolon "3,5" becomes "3.5". "1,234,5" and "1.234,5" stay as they are, since the comma
// is then not the only mark.
std::string WithDecimalPoint(std::string_view cell, const Dialect& dialect) {
  std::string number(cell);
  const auto comma = number.find(',');
  if (dialect.separator != ',' && comma != std::string::npos && number.find(',', comma + 1) == std::string::npos &&
      number.find('.') == std::string::npos) {
    number[comma] = '.';
  }
  return number;
}

}  // namespace data
