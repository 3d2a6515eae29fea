// Where the printer's page stands on the sheet: full size as printed, or fitted into
// the printable area, and how the printer's log says which.

#include <gtest/gtest.h>

#include <string>

#include "lptpdf/setup_lines.h"
#include "printer/pdf/page_layout.h"

namespace {

TEST(PageLayoutTest, EachPaperAsPrintedAndFitted) {
  struct Case {
    printer::PageLayout layout;
    double left = 0, top = 0, scale = 0;
    int form_length = 0;  // line units of 1/216 inch
    const char* said = "";
  };
  const Case cases[] = {
      {printer::AsPrinted(printer::kLetter), 18, 0, 1, 11 * 216, "Letter paper, full size as the printer printed it"},
      // 11.69 inches of A4 take the 11-inch form whole; a longer page would be cut there.
      {printer::AsPrinted(printer::kA4), 18, 0, 1, 2525, "A4 paper, full size as the printer printed it"},
      // 66 lines into 10.5 inches.
      {printer::FittedToPrintableArea(printer::kLetter), 18, 18, 10.5 / 11, 11 * 216,
       "Letter paper, fitted to its printable area (95.5 %)"},
      // The 8-inch line into 7.77 inches.
      {printer::FittedToPrintableArea(printer::kA4), 18, 18, (595.276 - 36) / 576, 11 * 216,
       "A4 paper, fitted to its printable area (97.1 %)"},
  };
  for (const Case& test : cases) {
    EXPECT_DOUBLE_EQ(test.layout.left, test.left) << test.said;
    EXPECT_DOUBLE_EQ(test.layout.top, test.top) << test.said;
    EXPECT_NEAR(test.layout.scale, test.scale, 1e-9) << test.said;
    EXPECT_EQ(test.layout.form_length, test.form_length) << test.said;
    EXPECT_EQ(lptpdf::PaperText(test.layout), test.said);
  }
}

}  // namespace
