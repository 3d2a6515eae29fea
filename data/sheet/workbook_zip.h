#pragma once
// The zip container of both workbook formats, written and read with the backups' zip
// code (zlib).

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sheet {

// A zip of `members` (name, bytes), in their order.
std::string ZippedWorkbook(const std::vector<std::pair<std::string, std::string>>& members);

// The plain files of the zip `bytes` by name; SheetUnreadable when it is no zip, or
// unpacks to more than a workbook of courses can be.
std::map<std::string, std::string> UnzippedWorkbook(std::string_view bytes);

// Whether `bytes` begin as a zip does.
bool LooksZipped(std::string_view bytes);

}  // namespace sheet
