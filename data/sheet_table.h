#pragma once
// The first sheet of a spreadsheet's own file (.xlsx or .ods) read into the table a
// CSV of courses gives: the first row that holds a cell is the header, its columns end
// at its last filled cell, and each later row that holds a cell is a row of courses,
// known by its row number in the sheet. Numbers read as the shortest decimal of their
// value, dates that the spreadsheet made of a cell as the course file writes dates
// (mm-dd-yyyy). Text stays text: a sheet needs no guard against formulas.

#include <string_view>

#include "data/csv_table.h"

namespace data {

// Whether `bytes` are a zip, as both kinds of workbook are.
bool LooksLikeWorkbook(std::string_view bytes);

TableRead ReadSheetTable(std::string_view bytes);

}  // namespace data
