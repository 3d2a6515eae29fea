// Bytes no listing sends: codes cut off at the end, a page of no length, a line that
// never ends. The printer prints what it can and counts the rest.

#include <gtest/gtest.h>

#include <string>

#include "printer/core/job_cutter.h"
#include "tests/printer/page_description.h"

namespace printer_test {
namespace {

// Keeps the code's letter out of the hexadecimal escape: "\x1bC" in one literal would read C as
// another digit. A literal passed here ends at its first NUL, so zero bytes are added with Byte.
std::string Esc(std::string_view rest) { return "\x1b" + std::string(rest); }
std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

TEST(DamagedInputTest, ACodeCutOffAtTheEndIsSkippedAndCounted) {
  // Each code ends before its parameters or data are complete. ESC K with 5 and 0, for example,
  // announces five columns and brings two.
  const std::string cut_offs[] = {
      Esc(""),
      Esc("3"),
      Esc("C"),
      Esc("C") + Byte(0),
      Esc("K") + Byte(5),
      Esc("K") + Byte(5) + Byte(0) + "AB",
      Esc("*") + Byte(39),
      Esc("D") + Byte(8) + Byte(16),
      Esc("(") + "U" + Byte(4),
      Esc("&") + Byte(0) + "A",
      Esc(".") + Byte(0) + Byte(10),
  };
  for (const std::string& cut_off : cut_offs) {
    // The text in front must print as usual, while letters that belong to the cut-off code, like
    // the AB of the graphics, must not.
    const Printed printed = PrintBytes("AB" + cut_off);
    EXPECT_EQ(printed.runs, (std::vector<PrintedRun>{{1, Line(1), 0, 10, "", "AB"}})) << Describe(printed.runs);
    EXPECT_EQ(printed.summary.skipped_codes, 1) << printed.runs.size();
    // A half-received code must not change any setting.
    EXPECT_EQ(printed.state, printer::PrinterState{});
    // The cutter keeps the cut-off code with its job, never loses it nor cuts at it.
    EXPECT_EQ(printer::CutJobs("AB" + cut_off), std::vector<std::string>{"AB" + cut_off});
  }
}

TEST(DamagedInputTest, APageOfNoLengthKeepsThePageItHad) {
  // Ten lines of zero spacing also make a length of zero. The ESC 2 at the end restores the normal
  // spacing, without which the lines printed below would never move down the page.
  const std::string no_length[] = {
      Esc("C") + Byte(0) + Byte(0),                         // no inches
      Esc("3") + Byte(0) + Esc("C") + Byte(10) + Esc("2"),  // ten lines of no spacing
  };
  for (const std::string& code : no_length) {
    std::string bytes = code;
    // One line more than the 66 of a default page, so the last must open page 2 if the old length
    // still holds.
    for (int line = 1; line <= 67; ++line) bytes += "L\r\n";
    const Printed printed = PrintBytes(bytes);
    ASSERT_EQ(printed.runs.size(), 67u);
    EXPECT_EQ(printed.runs[65], (PrintedRun{1, Line(66), 0, 10, "", "L"}));
    EXPECT_EQ(printed.runs[66], (PrintedRun{2, Line(1), 0, 10, "", "L"}));
    EXPECT_EQ(printed.summary.skipped_codes, 1);
    EXPECT_EQ(printed.state.page_length, printer::PrinterState{}.page_length);
  }
}

TEST(DamagedInputTest, LinesOfNoSpacingPrintOverEachOther) {
  // With no spacing the position never leaves the top, so even a thousand line ends do not reach
  // the page's end.
  std::string bytes = Esc("3") + Byte(0);
  for (int line = 0; line < 1000; ++line) bytes += "X\r\n";
  const Printed printed = PrintBytes(bytes);
  EXPECT_EQ(printed.summary.pages, 1);
  ASSERT_EQ(printed.runs.size(), 1000u);
  EXPECT_EQ(printed.runs.back(), (PrintedRun{1, 0, 0, 10, "", "X"}));
}

TEST(DamagedInputTest, SixtyFourKibibytesWithoutALineEndWrapAtTheLinesEnd) {
  const int total = 64 * 1024;
  std::string bytes;
  for (int i = 0; i < total; ++i) bytes += static_cast<char>('A' + i % 26);
  const Printed printed = PrintBytes(bytes);
  const int per_line = 80, per_page = 66;
  // Rounded up: 65536 characters make 819 full lines and one of 16, so 820 lines, which fill 12
  // pages and part of a 13th.
  const int lines = (total + per_line - 1) / per_line;
  ASSERT_EQ(static_cast<int>(printed.runs.size()), lines);
  std::string again;
  for (std::size_t i = 0; i < printed.runs.size(); ++i) {
    const auto& run = printed.runs[i];
    const int line = static_cast<int>(i);
    EXPECT_EQ(run.page, line / per_page + 1);
    EXPECT_EQ(run.y, Line(line % per_page + 1));
    EXPECT_EQ(run.x, 0);
    again += run.text;
  }
  // Joining the runs shows that no byte is lost or doubled where a line wraps.
  EXPECT_EQ(again, bytes);
  EXPECT_EQ(printed.summary.pages, (lines + per_page - 1) / per_page);
}

}  // namespace
}  // namespace printer_test
