/*
 * Reads the bytes of a workbook into the table that CSV files also give. SheetOf unzips them and
 * picks the reader, and ReadSheetTable lays the cells out in records as wide as the header.
 * Problems come back as refusals, not exceptions: one for the whole file, or one for a bad row
 * while the others are still read.
 */
#include "data/sheet_table.h"

#include <algorithm>
#include <cstdio>

#include "data/cell_text.h"
#include "data/sheet/ods_reader.h"
#include "data/sheet/workbook_zip.h"
#include "data/sheet/xlsx_reader.h"

namespace data {

namespace {

std::string CellText(const sheet::CellIn& cell) {
  if (cell.kind != sheet::CellKind::kDate) return cell.text;
  char text[16];
  // The third of September 2024 becomes 09-03-2024: ten characters and the closing zero.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", cell.month, cell.day, cell.year);
  return text;
}

sheet::SheetIn SheetOf(std::string_view bytes) {
  const auto files = sheet::UnzippedWorkbook(bytes);
  if (sheet::IsXlsx(files)) return sheet::ReadXlsx(files);
  if (sheet::IsOds(files)) return sheet::ReadOds(files);
  throw sheet::SheetUnreadable("the zip is neither an .xlsx workbook nor an .ods spreadsheet");
}

}  // namespace

bool LooksLikeWorkbook(std::string_view bytes) { return sheet::LooksZipped(bytes); }

TableRead ReadSheetTable(std::string_view bytes) {
  TableRead read;
  read.table.dialect.sheet = true;
  sheet::SheetIn in;
  try {
    in = SheetOf(bytes);
  } catch (const sheet::SheetUnreadable& unreadable) {
    // Row 0 stands for the file as a whole.
    read.refusals.push_back({0, std::nullopt, unreadable.what()});
    return read;
  }
  if (in.rows.empty()) {
    read.refusals.push_back({0, std::nullopt, "the first sheet holds no header row"});
    return read;
  }
  const sheet::RowIn& header = in.rows.front();
  // Needs a header with at least one cell and its cells in rising column order. Cells in A, B and
  // D give a width of 4, with an empty name for C.
  const std::size_t width = header.cells.back().column + 1;
  read.table.header.line = header.number;
  read.table.header.fields.assign(width, "");
  for (const auto& cell : header.cells) read.table.header.fields[cell.column] = CellText(cell);
  for (std::size_t r = 1; r < in.rows.size(); ++r) {
    const sheet::RowIn& row = in.rows[r];
    CsvRecord record{row.number, std::vector<std::string>(width)};
    bool refused = false;
    for (const auto& cell : row.cells) {
      if (cell.column >= width) {
        read.refusals.push_back({row.number, cell.column,
                                 "the cell " + Quoted(CellText(cell)) + " lies right of the header's last column"});
        refused = true;
        // One refusal a row is enough; the flag keeps the half-filled record out of the table.
        break;
      }
      record.fields[cell.column] = CellText(cell);
    }
    // A row of blanks alone is as empty as the CSV's.
    const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                   [](const std::string& field) { return WithoutBlanks(field).empty(); });
    if (!refused && !blank) read.table.rows.push_back(std::move(record));
  }
  return read;
}

}  // namespace data
