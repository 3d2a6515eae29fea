#pragma once
// What both workbook readers share: the sheet's rows gathered within the limits, and
// the numbers and dates of cells as they are held.

#include <optional>
#include <string>
#include <string_view>

#include "data/sheet/sheet.h"

namespace sheet {

// Gathers the cells that are not empty, row by row, counting them against kMostCells.
class SheetGatherer {
 public:
  // `row` from 1, `column` from 0; rows and cells in order.
  void Add(int row, CellIn cell);
  SheetIn Done() { return std::move(sheet_); }

 private:
  SheetIn sheet_;
  std::size_t cells_ = 0;
};

// The number of the text `text` (as XML holds it: "64.25", "1E5"), as the shortest
// decimal that reads back as the same double; none when it is no number.
std::optional<std::string> NumberText(std::string_view text);

// The date a day number of a workbook stands for: days since 1899-12-30, the count
// every spreadsheet keeps (the 1900 system's made-up 29 February aside), or since
// 1904-01-01. Parts of a day are dropped. None outside the years 1 to 9999.
struct Day {
  int year = 0;
  int month = 0;
  int day = 0;
};
std::optional<Day> DayOfSerial(double serial, bool from_1904);

// The date of "yyyy-mm-dd", with or without a time after it.
std::optional<Day> DayOfIso(std::string_view text);

}  // namespace sheet
