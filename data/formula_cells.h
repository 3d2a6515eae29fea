#pragma once
// Text cells that a spreadsheet would take for a formula: one that begins with "=",
// "+", "-", "@", a tab or a carriage return is run, and its result saved back in its
// place. The export puts an apostrophe before such a cell, which spreadsheets read as
// "this is text", and the import takes that apostrophe off again, so that a course's
// texts come back byte for byte.

#include <string>
#include <string_view>

namespace data {

// The cell to export for the text `text`.
std::string FormulaSafe(std::string_view text);

// The text of an imported cell: `cell` with the apostrophe FormulaSafe put before it
// taken off.
std::string WithoutFormulaGuard(std::string_view cell);

}  // namespace data
