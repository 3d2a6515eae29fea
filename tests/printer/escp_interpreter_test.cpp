// The interpreter: byte strings against the pages they print, character runs at their
// line and column with pitch and style.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/printer/page_description.h"

namespace printer_test {
namespace {

// ESC and the rest of a code; kept apart so that no hexadecimal escape runs on into
// the code's letter.
std::string Esc(std::string_view rest) { return "\x1b" + std::string(rest); }
// The count of 1 makes Byte(0) a string holding one NUL, not an empty string.
std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }
std::string Times(std::string_view piece, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += piece;
  return all;
}

// A std::string rather than a literal, so that it can be joined to the literals around it with +.
const std::string kCrLf = "\r\n";

// A run lists its page, its y and x on that page, its pitch, its style letters and its text. The
// skipped count may be left out and is then 0, which makes every case also a check that its codes
// are acted on.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<PrintedRun> runs;
  int skipped_codes = 0;
};

// A run ends where the pitch or style changes, or where the position jumps: "AB\bC" gives AB and
// then C at column 2, on top of the B. Blanks belong to the run, and control bytes that are
// skipped do not split it. Across a line eight inches are used, so 80 characters fit at 10 to the
// inch and 136 at 17, and one more wraps. Default tab stops lie 8 columns apart: nine tabs reach
// column 73, and a tenth finds no further stop and stays there.
std::vector<Case> Cases() {
  // Column is given the pitch of the text already on the line, not that of the new run. After two
  // elite characters the pica C has pitch 10 but starts at Column(3, elite). Condensing turns 10
  // into 17 and 12 into 20.
  const int ten = 10, elite = 12;
  // Vertical positions are in 1/216 inch: a spacing of 72 puts B at 72, and after ESC 2 the next
  // line is 36 further, at 108. A page length is reached by line feeds alone, so one inch at six
  // lines to the inch ends after six of them. A length of 127 lines is held to the sheet, and the
  // 66th line end already opens page 2. A form feed on an empty page still uses that page up, so
  // the A after it is on page 2.
  return {
      {"plain lines", "AB" + kCrLf + "C", {{1, Line(1), 0, ten, "", "AB"}, {1, Line(2), 0, ten, "", "C"}}},
      {"blanks are characters", "A  B", {{1, Line(1), 0, ten, "", "A  B"}}},
      {"elite", Esc("M") + "AB", {{1, Line(1), 0, elite, "", "AB"}}},
      {"pica after elite, on the same line",
       Esc("M") + "AB" + Esc("P") + "C",
       {{1, Line(1), 0, elite, "", "AB"}, {1, Line(1), Column(3, elite), ten, "", "C"}}},
      {"15 per inch", Esc("g") + "A", {{1, Line(1), 0, 15, "", "A"}}},
      {"SI condenses pica to 17",
       "\x0f"
       "A",
       {{1, Line(1), 0, 17, "", "A"}}},
      {"ESC SI as SI (the listing's condensed code)", Esc("\x0f") + "A", {{1, Line(1), 0, 17, "", "A"}}},
      {"DC2 ends condensed",
       "\x0f"
       "A\x12"
       "B",
       {{1, Line(1), 0, 17, "", "A"}, {1, Line(1), Column(2, 17), ten, "", "B"}}},
      {"condensed elite is 20",
       Esc("M") + "\x0f"
                  "A",
       {{1, Line(1), 0, 20, "", "A"}}},
      {"15 per inch has no condensed form",
       Esc("g") + "\x0f"
                  "A",
       {{1, Line(1), 0, 15, "", "A"}}},
      {"condensed stays through a change of pitch",
       "\x0f" + Esc("M") + "A" + Esc("P") + "B",
       {{1, Line(1), 0, 20, "", "A"}, {1, Line(1), Column(2, 20), 17, "", "B"}}},
      {"bold on and off",
       "A" + Esc("E") + "B" + Esc("F") + "C",
       {{1, Line(1), 0, ten, "", "A"},
        {1, Line(1), Column(2, ten), ten, "B", "B"},
        {1, Line(1), Column(3, ten), ten, "", "C"}}},
      {"italic on and off",
       Esc("4") + "A" + Esc("5") + "B",
       {{1, Line(1), 0, ten, "I", "A"}, {1, Line(1), Column(2, ten), ten, "", "B"}}},
      {"underline by 1 and by the digit",
       Esc("-") + Byte(1) + "A" + Esc("-0") + "B" + Esc("-1") + "C" + Esc("-") + Byte(0) + "D",
       {{1, Line(1), 0, ten, "U", "A"},
        {1, Line(1), Column(2, ten), ten, "", "B"},
        {1, Line(1), Column(3, ten), ten, "U", "C"},
        {1, Line(1), Column(4, ten), ten, "", "D"}}},
      {"underline by another value changes nothing",
       Esc("-1") + Esc("-") + Byte(2) + "A",
       {{1, Line(1), 0, ten, "U", "A"}}},
      {"bold italic underlined", Esc("E") + Esc("4") + Esc("-1") + "A", {{1, Line(1), 0, ten, "BIU", "A"}}},
      {"reset: pica, no styles, on the next line",
       Esc("E") + Esc("M") + "A" + kCrLf + Esc("@") + "B",
       {{1, Line(1), 0, elite, "B", "A"}, {1, Line(2), 0, ten, "", "B"}}},
      {"CR returns to column 1", "ABC\rX", {{1, Line(1), 0, ten, "", "ABC"}, {1, Line(1), 0, ten, "", "X"}}},
      {"LF alone keeps the column",
       "AB\nC",
       {{1, Line(1), 0, ten, "", "AB"}, {1, Line(2), Column(3, ten), ten, "", "C"}}},
      {"tab to column 9", "A\tB", {{1, Line(1), 0, ten, "", "A"}, {1, Line(1), Column(9, ten), ten, "", "B"}}},
      {"tab stops of the elite pitch",
       Esc("M") + "A\t\tB",
       {{1, Line(1), 0, elite, "", "A"}, {1, Line(1), Column(17, elite), elite, "", "B"}}},
      {"no tab past the last stop of the line", Times("\t", 10) + "B", {{1, Line(1), Column(73, ten), ten, "", "B"}}},
      {"backspace steps back one character",
       "AB\bC",
       {{1, Line(1), 0, ten, "", "AB"}, {1, Line(1), Column(2, ten), ten, "", "C"}}},
      {"backspace at the left margin stays", "\bA", {{1, Line(1), 0, ten, "", "A"}}},
      {"1/8 inch lines",
       Esc("0") + "A" + kCrLf + "B",
       {{1, 0, 0, ten, "", "A"}, {1, printer::kLineUnitsPerInch / 8, 0, ten, "", "B"}}},
      {"n/216 inch lines, and back to 1/6",
       Esc("3") + Byte(72) + "A" + kCrLf + "B" + Esc("2") + kCrLf + "C",
       {{1, 0, 0, ten, "", "A"}, {1, 72, 0, ten, "", "B"}, {1, 72 + 36, 0, ten, "", "C"}}},
      {"form feed: the next page from its top and column 1",
       "AB\x0c"
       "C",
       {{1, Line(1), 0, ten, "", "AB"}, {2, Line(1), 0, ten, "", "C"}}},
      {"a form feed on an empty page ejects it blank",
       "\x0c"
       "A",
       {{2, Line(1), 0, ten, "", "A"}}},
      {"66 lines a page",
       Times(kCrLf, 65) + "A" + kCrLf + "B",
       {{1, Line(66), 0, ten, "", "A"}, {2, Line(1), 0, ten, "", "B"}}},
      {"page length in lines",
       Esc("C") + Byte(2) + "A" + kCrLf + kCrLf + "B",
       {{1, Line(1), 0, ten, "", "A"}, {2, Line(1), 0, ten, "", "B"}}},
      {"page length in inches", Esc("C") + Byte(0) + Byte(1) + Times(kCrLf, 6) + "B", {{2, Line(1), 0, ten, "", "B"}}},
      {"a page never runs past the sheet",
       Esc("C") + Byte(127) + Times(kCrLf, 66) + "B",
       {{2, Line(1), 0, ten, "", "B"}}},
      {"a full line wraps to the next",
       Times("x", 81),
       {{1, Line(1), 0, ten, "", Times("x", 80)}, {1, Line(2), 0, ten, "", "x"}}},
      {"136 condensed characters fit a line",
       "\x0f" + Times("x", 137),
       {{1, Line(1), 0, 17, "", Times("x", 136)}, {1, Line(2), 0, 17, "", "x"}}},
      {"code page 437 bytes are characters", "\xc9\xcd\xbb\xe1", {{1, Line(1), 0, ten, "", "\xc9\xcd\xbb\xe1"}}},
      {"a code of one parameter is skipped whole", Esc("!") + " A", {{1, Line(1), 0, ten, "", "A"}}, 1},
      {"control bytes are never printed",
       "A\x07\x0e\x14\x18\x7f"
       "B",
       {{1, Line(1), 0, ten, "", "AB"}},
       5},
      {"graphics data is skipped, a reset inside it too",
       Esc("K") + Byte(3) + Byte(0) + Esc("@") + "Z" + "A",
       {{1, Line(1), 0, ten, "", "A"}},
       1},
      {"24-dot graphics take three bytes a column",
       Esc("*") + Byte(33) + Byte(2) + Byte(0) + "ABCDEF" + "G",
       {{1, Line(1), 0, ten, "", "G"}},
       1},
      {"tab stops set by the program are skipped to their NUL",
       Esc("D") + Byte(5) + Byte(10) + Byte(0) + "A",
       {{1, Line(1), 0, ten, "", "A"}},
       1},
      {"extended codes by their count",
       Esc("(") + "U" + Byte(1) + Byte(0) + Byte(10) + "A",
       {{1, Line(1), 0, ten, "", "A"}},
       1},
      {"parameters that are letters are no text",
       Esc("c") + "$" + Byte(0) + Esc("X") + "A" + "BC" + Esc("$") + "!" + Byte(0) + "A",
       {{1, Line(1), 0, ten, "", "A"}},
       3},
      {"an unknown ESC code is two bytes", Esc("y") + "A", {{1, Line(1), 0, ten, "", "A"}}, 1},
  };
}

TEST(EscpInterpreterTest, BytesPrintTheirRuns) {
  for (const Case& test : Cases()) {
    // Called without a state, so every case starts from the printer's defaults and none depends on
    // the one before.
    const Printed printed = PrintBytes(test.bytes);
    EXPECT_EQ(printed.runs, test.runs) << test.name << ": printed\n" << Describe(printed.runs);
    // A code counts once, with all its parameters and data. ESC K with 3 and 0 swallows ESC, @ and
    // Z as three columns, so the reset among them is neither run nor counted. A control byte that
    // is skipped counts by itself, which gives 5 for the five between A and B.
    EXPECT_EQ(printed.summary.skipped_codes, test.skipped_codes) << test.name;
    // Holds because every case ends with printed text. A case ending in a form feed could not take
    // its page count from its last run.
    const int last_page = printed.runs.empty() ? 0 : printed.runs.back().page;
    EXPECT_EQ(printed.summary.pages, last_page) << test.name;
  }
}

TEST(EscpInterpreterTest, TheStateCarriesOverToTheNextJob) {
  const Printed first = PrintBytes(Esc("M") + Esc("E") + "A");
  // No code in the second job sets elite or bold, so both can only come from the state handed
  // over. The position does not carry over: B stands at the top of page 1.
  const Printed second = PrintBytes("B", first.state);
  EXPECT_EQ(second.runs, (std::vector<PrintedRun>{{1, Line(1), 0, 12, "B", "B"}})) << Describe(second.runs);
}

TEST(EscpInterpreterTest, TheListingsTypesFromItsFirstLine) {
  struct Listing {
    std::string mode_line;
    int pitch;
  };
  for (const Listing& listing :
       {Listing{Esc("@") + Esc("M") + kCrLf, 12}, Listing{Esc("@") + Esc("\x0f") + kCrLf, 17}}) {
    const Printed printed = PrintBytes(listing.mode_line + " The TEEWISE" + kCrLf);
    EXPECT_EQ(printed.runs, (std::vector<PrintedRun>{{1, Line(2), 0, listing.pitch, "", " The TEEWISE"}}))
        << Describe(printed.runs);
    // Zero means that each code these lines send is acted on, not merely passed over.
    EXPECT_EQ(printed.summary.skipped_codes, 0);
  }
}

}  // namespace
}  // namespace printer_test
