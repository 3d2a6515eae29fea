#pragma once
// The first sheet of an Office Open XML workbook (.xlsx) as Excel or LibreOffice saved
// it: shared and inline strings, numbers, the cached results of formulas, and dates,
// known by the date formats of their cells. Either edition of the format (Excel's
// "transitional" and its "strict") reads the same.

#include <map>
#include <string>

#include "data/sheet/sheet.h"

namespace sheet {

// `files` are the workbook's zip members by name.
SheetIn ReadXlsx(const std::map<std::string, std::string>& files);

// Whether the members are those of such a workbook.
bool IsXlsx(const std::map<std::string, std::string>& files);

}  // namespace sheet
