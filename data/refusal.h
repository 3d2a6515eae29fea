#pragma once
// Why a CSV of courses, or one of its rows, is refused: where, as a spreadsheet shows
// it (the line, the column by its letter), and the cause.

#include <cstddef>
#include <optional>
#include <string>

namespace data {

struct Refusal {
  int line = 0;                       // from 1; 0 for the file as a whole
  std::optional<std::size_t> column;  // of the row, from 0, where one cell is at fault
  std::string reason;
  bool operator==(const Refusal&) const = default;
};

// A column as a spreadsheet names it: A to Z, then AA, AB and on.
std::string ColumnLetters(std::size_t column);

// The refusal as one line after the file's name: "7: column H: the RED rating ..." of
// a CSV's line, " sheet row 7: column H: ..." of a spreadsheet's row.
std::string RefusalText(const std::string& file, const Refusal& refusal, bool of_sheet = false);

}  // namespace data
