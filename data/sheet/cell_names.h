#pragma once
// Cells as the spreadsheets name them: the column by its letters (A to Z, AA on), the
// row by its number from 1.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sheet {

std::string ColumnName(std::size_t column);  // from 0

// The column (from 0) and row (from 1) of a name such as "AB12"; none when it is none.
struct CellPlace {
  std::size_t column = 0;
  int row = 0;
};
std::optional<CellPlace> CellNamed(std::string_view name);

}  // namespace sheet
