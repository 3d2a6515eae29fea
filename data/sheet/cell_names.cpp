/*
 * Converts between column indexes and spreadsheet letters, and splits a full cell name into its
 * column and row.
 */
#include "data/sheet/cell_names.h"

#include "data/sheet/sheet.h"

namespace sheet {

std::string ColumnName(std::size_t column) {
  std::string letters;
  for (std::size_t rest = column + 1; rest > 0; rest = (rest - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
  }
  return letters;
}

std::optional<CellPlace> CellNamed(std::string_view name) {
  CellPlace place;
  std::size_t at = 0;
  std::size_t column = 0;
  while (at < name.size() && name[at] >= 'A' && name[at] <= 'Z') {
    // For "AB12", A gives 1 and B gives 1 * 26 + 2 = 28, so the column is index 27. Checking the
    // limit at each letter keeps a long name from overflowing.
    column = column * 26 + static_cast<std::size_t>(name[at] - 'A' + 1);
    if (column > kMostColumns) return std::nullopt;
    ++at;
  }
  // Refuses a name without letters or without digits.
  if (at == 0 || at == name.size()) return std::nullopt;
  long row = 0;
  for (; at < name.size(); ++at) {
    if (name[at] < '0' || name[at] > '9') return std::nullopt;
    row = row * 10 + (name[at] - '0');
    if (row > kMostRows) return std::nullopt;
  }
  if (row == 0) return std::nullopt;
  place.column = column - 1;
  place.row = static_cast<int>(row);
  return place;
}

}  // namespace sheet
