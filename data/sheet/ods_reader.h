#pragma once
// The first sheet of an OpenDocument spreadsheet (.ods) as LibreOffice or Excel saved
// it: strings of paragraphs, spans and spaces, numbers by their values, dates by their
// date values, repeated rows and cells.

#include <map>
#include <string>

#include "data/sheet/sheet.h"

namespace sheet {

SheetIn ReadOds(const std::map<std::string, std::string>& files);

// Whether the members are those of such a spreadsheet.
bool IsOds(const std::map<std::string, std::string>& files);

}  // namespace sheet
