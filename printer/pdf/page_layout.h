#pragma once
// Where the printer's page stands on the sheet of the PDF: as the printer put it on its
// continuous form, or shrunk into the area an office printer of today can print.

#include "printer/core/page_model.h"

namespace printer {

// The left edge of the printed line on the form, in points: a quarter inch, where the
// first column of a continuous form stood beside its tractor holes.
inline constexpr double kLeftMargin = 18.0;
// What an office printer leaves blank at each edge of the sheet, at most: a quarter inch.
inline constexpr double kPrintableMargin = 18.0;

struct PageLayout {
  Paper paper;
  double left = kLeftMargin;  // points from the sheet's left edge to the line's start
  double top = 0;             // points from the sheet's top edge to the form's top
  double scale = 1;           // points on the sheet for a point of the form
  int form_length = 0;        // line units: the longest page the sheet takes
  bool fitted = false;
};

// The printer's own geometry: the form from the sheet's top edge, full size, a page no
// longer than the sheet. Lines at the sheet's edges are where no office printer prints.
PageLayout AsPrinted(const Paper& paper);

// The 8-inch line and the 11-inch form scaled, both by the same factor so that the
// pitch keeps its proportion, into the sheet less a quarter inch at every edge, from
// its top left corner. Every one of the 66 lines of a page is printed.
PageLayout FittedToPrintableArea(const Paper& paper);

}  // namespace printer
