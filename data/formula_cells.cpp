#include "data/formula_cells.h"

namespace data {

namespace {

constexpr char kGuard = '\'';

// Whether a spreadsheet would run the text as a formula once the guards before it were
// gone. Looking past every apostrophe gives a text whose own apostrophes stand before
// such a sign ("'=X") a guard too, so that the import takes off that guard, not its own.
bool WouldRun(std::string_view text) {
  const auto first = text.find_first_not_of(kGuard);
  if (first == std::string_view::npos) return false;
  switch (text[first]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return true;
    default: return false;
  }
}

}  // namespace

std::string FormulaSafe(std::string_view text) {
  return WouldRun(text) ? kGuard + std::string(text) : std::string(text);
}

std::string WithoutFormulaGuard(std::string_view cell) {
  if (!cell.empty() && cell.front() == kGuard && WouldRun(cell)) cell.remove_prefix(1);
  return std::string(cell);
}

}  // namespace data
