#pragma once
// What the virtual printer puts on paper: pages of text runs, each run a stretch of
// characters of one type and style printed side by side on one line. Positions are kept
// in whole units fine enough that every pitch the printer has lands on them exactly.

#include <cstdint>
#include <string>
#include <vector>

namespace printer {

// Horizontal units: 1/1020 inch holds a character of 10, 12, 15, 17 and 20 per inch
// in a whole number of units.
inline constexpr int kColumnUnitsPerInch = 1020;
// Vertical units: 1/216 inch, the finest line feed the printer knows.
inline constexpr int kLineUnitsPerInch = 216;

constexpr int CharacterWidth(int pitch) { return kColumnUnitsPerInch / pitch; }

// The left edge of the printed line from the sheet's, in column units: a quarter inch,
// where the first column of a continuous form stood beside its tractor holes.
inline constexpr int kLeftMarginUnits = kColumnUnitsPerInch / 4;

struct TypeStyle {
  int pitch = 10;  // characters per inch
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const TypeStyle&, const TypeStyle&) = default;
};

struct TextRun {
  int x = 0;  // from the left margin, in column units
  int y = 0;  // the top of the line from the top of the form, in line units
  TypeStyle style;
  std::string text;  // code page 437 bytes, blanks included
};

struct Page {
  std::vector<TextRun> runs;
};

// The sheet the pages are printed on, in points (1/72 inch).
struct Paper {
  const char* name;
  double width;
  double height;
};

inline constexpr Paper kLetter{"Letter", 612.0, 792.0};
inline constexpr Paper kA4{"A4", 595.276, 841.89};

}  // namespace printer
