// The length of each ESC/P code, parameters and data included, so that a code the
// printer does not act on is skipped whole: one case or more for every length the
// codes come in, and the same codes cut short.

#include "printer/core/escp_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The bytes usually go on past the code, and length covers the code alone. Where complete is false
// the input ends too early, and length is then all there is.
struct Case {
  const char* what = "";
  std::string bytes;
  std::size_t length = 0;
  bool complete = false;
};

// Graphics lengths are the header plus columns times bytes per column. ESC * with mode 0x20 and
// two columns is 5 + 2 * 3 = 11; mode 0x48 takes six bytes a column, so one column also gives 11.
// Uncompressed raster data counts whole bytes per row: 9 dots need 2 bytes, and 2 rows make 4
// after a header of 8, so 12. The compressed form is measured as its header only.
TEST(EscpCodesTest, EachCodeIsMeasuredWithItsParametersAndData) {
  // The literals are split where a letter such as E or C would be read as part of the hexadecimal
  // escape before it, and the s suffix keeps embedded NULs. Tab stops end at their NUL, but the
  // measure does not search for it without limit: 40 stops in a row give 2 + 33 = 35. A zero after
  // ESC C means that one more byte follows, so that form is 4 long instead of 3.
  const Case cases[] = {
      {"a character", "A", 1, true},
      {"a control byte", "\r\n", 1, true},
      {"ESC and a code of no parameter",
       "\x1B"
       "E"
       "AB",
       2, true},
      {"ESC NUL", "\x1B\0AB"s, 2, true},
      {"one parameter: line spacing",
       "\x1B"
       "3"
       "\x18"
       "A",
       3, true},
      {"one parameter: Ctrl+Y feeder",
       "\x1B\x19"
       "1A",
       3, true},
      {"one parameter: master select",
       "\x1B!\x01"
       "A",
       3, true},
      {"two parameters: absolute position",
       "\x1B$\x10\x00"
       "A"s,
       4, true},
      {"two parameters: relative position",
       "\x1B\\\x10\x00"
       "A"s,
       4, true},
      {"three parameters: a font by pitch and size",
       "\x1BX\x00\x14\x00"
       "A"s,
       5, true},
      {"three parameters: the ROM characters copied",
       "\x1B:\x00\x00\x00"
       "A"s,
       5, true},
      {"page length in lines",
       "\x1B"
       "C"
       "B"
       "A",
       3, true},
      {"page length in inches",
       "\x1B"
       "C\x00\x0B"
       "A"s,
       4, true},
      {"horizontal tab stops",
       "\x1B"
       "D\x08\x10\x00"
       "A"s,
       5, true},
      {"horizontal tab stops past the 32 taken",
       "\x1B"
       "D" +
           std::string(40, '\x08'),
       35, true},
      {"vertical tab stops of a channel",
       "\x1B"
       "b\x01\x05\x00"
       "A"s,
       5, true},
      {"8-dot graphics of three columns",
       "\x1B"
       "K\x03\x00"
       "abc"
       "A"s,
       7, true},
      {"24-dot graphics of two columns",
       "\x1B*\x20\x02\x00"
       "abcdef"
       "A"s,
       11, true},
      {"48-dot graphics of one column",
       "\x1B*\x48\x01\x00"
       "abcdef"
       "A"s,
       11, true},
      {"9-dot graphics of two columns",
       "\x1B^\x00\x02\x00"
       "abcd"
       "A"s,
       9, true},
      {"an extended code",
       "\x1B(U\x01\x00\x0A"
       "A"s,
       6, true},
      {"user-defined characters, one of them",
       "\x1B&\x00"
       "AA"s +
           std::string(12, '\xFF') + "B",
       17, true},
      {"user-defined characters, last before first",
       "\x1B&\x00"
       "BA"
       "C"s,
       5, true},
      {"raster graphics, uncompressed",
       "\x1B.\x00\x0A\x0A\x02\x09\x00"
       "abcd"
       "A"s,
       12, true},
      {"raster graphics, compressed",
       "\x1B.\x01\x0A\x0A\x02\x09\x00"
       "abcd"s,
       8, true},
      {"ESC alone", "\x1B", 1, false},
      {"a parameter missing",
       "\x1B"
       "3",
       2, false},
      {"graphics cut short",
       "\x1B"
       "K\x05\x00"
       "ab"s,
       6, false},
      {"a count cut short", "\x1B*\x20\x02"s, 4, false},
      {"tab stops without their end",
       "\x1B"
       "D\x08\x10",
       4, false},
  };
  for (const Case& c : cases) {
    const printer::CodeSpan span = printer::MeasureCode(c.bytes);
    EXPECT_EQ(span.length, c.length) << c.what;
    // Length alone cannot tell a code that ends with the input from one that is cut short.
    EXPECT_EQ(span.complete, c.complete) << c.what;
  }
}

}  // namespace
