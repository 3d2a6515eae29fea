#pragma once
// Printed pages as tests compare them: every run of characters with its page, line,
// column, pitch and style, in the printer's own units.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "printer/core/escp_interpreter.h"
#include "printer/core/page_model.h"

namespace printer_test {

// The top of line `line` (from 1) at the default six lines an inch.
constexpr int Line(int line) { return (line - 1) * (printer::kLineUnitsPerInch / 6); }
// The left edge of column `column` (from 1) at `pitch`.
constexpr int Column(int column, int pitch) { return (column - 1) * printer::CharacterWidth(pitch); }

struct PrintedRun {
  int page;  // from 1
  int y;
  int x;
  int pitch;
  std::string style;  // "B" bold, "I" italic, "U" underline, in that order
  std::string text;
  friend bool operator==(const PrintedRun&, const PrintedRun&) = default;
};

struct Printed {
  std::vector<PrintedRun> runs;
  printer::JobSummary summary;
  printer::PrinterState state;
};

// Prints `bytes` as one job from the power-on state on a Letter sheet.
Printed PrintBytes(std::string_view bytes, printer::PrinterState state = {});

std::string Describe(const PrintedRun& run);
std::string Describe(const std::vector<PrintedRun>& runs);
inline void PrintTo(const PrintedRun& run, std::ostream* out) { *out << Describe(run); }

}  // namespace printer_test
