#pragma once
// A sheet as an OpenDocument spreadsheet (.ods), as LibreOffice and Excel open it:
// text cells as strings in a text format, numbers in the number format of their
// column, a bold header row frozen in view.

#include <string>

#include "data/sheet/sheet.h"

namespace sheet {

std::string OdsBytes(const SheetOut& sheet);

}  // namespace sheet
