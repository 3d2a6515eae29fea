#pragma once
// A sheet as an Office Open XML workbook (.xlsx), as Excel and LibreOffice open it:
// text cells inline and formatted as text ("@"), so that typing into them keeps text
// too; numbers in the number format of their column; a bold header row frozen in view.

#include <string>

#include "data/sheet/sheet.h"

namespace sheet {

std::string XlsxBytes(const SheetOut& sheet);

}  // namespace sheet
