#pragma once
// The dialects in which spreadsheets save CSV: the separator, found from the header line
// (a comma, a semicolon as much of Europe saves, or a tab), and, with a separator other
// than the comma, numbers written with a decimal comma.

#include <string>
#include <string_view>

namespace data {

struct Dialect {
  char separator = ',';
  bool found = true;   // false when the header line holds no separator at all
  bool sheet = false;  // the cells of a spreadsheet's own file, which has no separator
};

// The dialect of `text`, from its first line that holds more than separators and blanks:
// the separator it holds most often outside quotes.
Dialect DialectOf(std::string_view text);

// Whether `text` holds more than separators, double quotes, blanks and line ends: a
// sheet saved empty, or with formatted cells alone, holds nothing else, and no header.
bool HoldsText(std::string_view text);

// The separator in words: "a comma", "a semicolon", "a tab".
std::string SeparatorName(char separator);

// A number cell as the numeric field would take it: its one decimal comma made a point,
// where the separator leaves the comma free for that.
std::string WithDecimalPoint(std::string_view cell, const Dialect& dialect);

}  // namespace data
