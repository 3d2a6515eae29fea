#pragma once
// One sheet of a spreadsheet as the data command writes it and reads it back, kept
// apart from what its cells mean: the club's courses are made sheets of, and sheets
// courses, elsewhere.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace sheet {

// How a number cell is shown; its value is always held whole.
enum class Shown { kOneDecimal, kWhole };

struct CellOut {
  bool number = false;
  std::string text;  // of a text cell; of a number, its value as the shortest decimal
  Shown shown = Shown::kWhole;
};

struct ColumnOut {
  std::string title;
  double width = 10;  // in characters of the spreadsheet's default font
};

// A sheet to write: its header row of the columns' titles, kept in view as the rows
// scroll, and its rows of cells, one for each column; an empty text cell is left out.
struct SheetOut {
  std::string name;
  std::vector<ColumnOut> columns;
  std::vector<std::vector<CellOut>> rows;
};

// A cell as the spreadsheet saved it.
enum class CellKind { kText, kNumber, kDate };

struct CellIn {
  std::size_t column = 0;  // from 0
  CellKind kind = CellKind::kText;
  std::string text;  // a text, or a number as the shortest decimal that reads back as it
  int year = 0;      // of a date
  int month = 0;     // 1 to 12
  int day = 0;       // 1 to 31
};

// A row of the sheet that holds a cell, as the spreadsheet numbers it (from 1), with
// its cells that are not empty, in column order.
struct RowIn {
  int number = 0;
  std::vector<CellIn> cells;
};

// The rows of the first sheet of a workbook that hold any cell, in order.
struct SheetIn {
  std::vector<RowIn> rows;
};

// A file that is not a workbook of the kind, or that holds more than a sheet of courses
// can: the reason reads after the file's name.
class SheetUnreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most a sheet read may hold: more is a file no export made, refused before it
// fills the memory.
inline constexpr std::size_t kMostCells = 200'000;
inline constexpr std::size_t kMostColumns = 16'384;
inline constexpr int kMostRows = 1'048'576;

}  // namespace sheet
