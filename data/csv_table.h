#pragma once
// A CSV of courses as a spreadsheet saves it, read into a table: the separator found
// from its header line, a UTF-8 byte order mark passed over, the cells made UTF-8 from
// the file's encoding, wholly empty rows left out, and the apostrophes the export puts
// before formula-like cells taken off.

#include <string_view>
#include <vector>

#include "data/csv.h"
#include "data/refusal.h"
#include "data/spreadsheet_dialect.h"
#include "data/text_encoding.h"

namespace data {

struct CsvTable {
  Dialect dialect;
  CsvRecord header;
  std::vector<CsvRecord> rows;
};

struct TableRead {
  CsvTable table;
  std::vector<Refusal> refusals;  // the one fault of a file that cannot be read as a table
};

TableRead ReadCsvTable(std::string_view bytes, Encoding encoding);

}  // namespace data
