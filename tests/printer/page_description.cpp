/*
 * Prints a byte stream through the printer core and flattens its pages into a list of runs, which
 * tests compare whole and write as text when they differ.
 */
#include "tests/printer/page_description.h"

namespace printer_test {

Printed PrintBytes(std::string_view bytes, printer::PrinterState state) {
  Printed printed;
  int page_number = 0;
  const int sheet = 11 * printer::kLineUnitsPerInch;
  // Pages are numbered from 1 in the order in which PrintJob hands them over.
  printed.summary = printer::PrintJob(bytes, state, sheet, [&](printer::Page&& page) {
    ++page_number;
    for (const auto& run : page.runs) {
      std::string style;
      // The letters go in this fixed order, so bold underlined text is "BU".
      if (run.style.bold) style += 'B';
      if (run.style.italic) style += 'I';
      if (run.style.underline) style += 'U';
      printed.runs.push_back({page_number, run.y, run.x, run.style.pitch, style, run.text});
    }
  });
  printed.state = state;
  return printed;
}

std::string Describe(const PrintedRun& run) {
  return "{page " + std::to_string(run.page) + ", y " + std::to_string(run.y) + ", x " + std::to_string(run.x) + ", " +
         std::to_string(run.pitch) + " cpi, \"" + run.style + "\", \"" + run.text + "\"}";
}

std::string Describe(const std::vector<PrintedRun>& runs) {
  std::string text;
  for (const auto& run : runs) text += Describe(run) + "\n";
  return text;
}

}  // namespace printer_test
