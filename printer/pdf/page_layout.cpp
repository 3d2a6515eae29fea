/*
 * Works out, from the sheet's size in points, the offset, scale and longest page with which the
 * form is drawn.
 */
#include "printer/pdf/page_layout.h"

#include <algorithm>

#include "printer/core/escp_interpreter.h"

namespace printer {
namespace {

constexpr double kPointsPerInch = 72.0;
// The form of 66 lines of a sixth of an inch.
constexpr int kFormLength = 11 * kLineUnitsPerInch;

}  // namespace

PageLayout AsPrinted(const Paper& paper) {
  PageLayout layout{paper};
  // The cast drops any fraction of a line unit, so the form never runs past the sheet.
  layout.form_length = static_cast<int>(paper.height * kLineUnitsPerInch / kPointsPerInch);
  return layout;
}

PageLayout FittedToPrintableArea(const Paper& paper) {
  const double line = kLineWidth * kPointsPerInch / kColumnUnitsPerInch;
  const double form = kFormLength * kPointsPerInch / kLineUnitsPerInch;
  PageLayout layout{paper};
  // The smaller ratio wins so that both directions fit: 595 by 842 points gives 559/576 = 0.97 and
  // 806/792 = 1.02, hence 0.97.
  layout.scale = std::min((paper.width - 2 * kPrintableMargin) / line, (paper.height - 2 * kPrintableMargin) / form);
  layout.left = kPrintableMargin;
  layout.top = kPrintableMargin;
  // Counted before scaling, so it stays 11 inches on any sheet.
  layout.form_length = kFormLength;
  layout.fitted = true;
  return layout;
}

}  // namespace printer
