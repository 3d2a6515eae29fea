// The pieces a spreadsheet's CSV is read with: the separator found from the header
// line, the decimal comma, the columns by their letters, the formula guard and the
// code page of Windows.

#include "data/spreadsheet_dialect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/csv.h"
#include "data/formula_cells.h"
#include "data/refusal.h"
#include "data/text_encoding.h"

namespace data_test {
namespace {

TEST(SpreadsheetDialect, TheSeparatorIsTheOneTheHeaderHoldsMostOutsideQuotes) {
  struct Case {
    std::string text;
    char separator;
    bool found;
  };
  // The header line decides: the comma in "A, B" of the second text does not outweigh the header's
  // semicolons. Lines of nothing but separators or blanks are skipped before it. A header without
  // any separator falls back to a comma with found false, but an empty text gives a comma with
  // found true.
  const Case cases[] = {
      {"identifier,name,location\r\n", ',', true},
      {"identifier;name;location\r\n1;A, B;C\r\n", ';', true},
      {"identifier\tname\tlocation\n", '\t', true},
      {"\"a;b\",name,location\r\n", ',', true},
      {"\r\n;;;\r\n  \r\nidentifier;name;location\r\n", ';', true},  // empty lines before the header
      {"identifier name location\r\n", ',', false},
      {"", ',', true},
  };
  for (const Case& c : cases) {
    const data::Dialect dialect = data::DialectOf(c.text);
    EXPECT_EQ(dialect.separator, c.separator) << c.text;
    EXPECT_EQ(dialect.found, c.found) << c.text;
  }
}

TEST(SpreadsheetDialect, ADecimalCommaOnlyWhereTheCommaIsNoSeparator) {
  const data::Dialect comma{',', true};
  const data::Dialect semicolon{';', true};
  EXPECT_EQ(data::WithDecimalPoint("68,8", semicolon), "68.8");
  EXPECT_EQ(data::WithDecimalPoint("68.8", semicolon), "68.8");
  EXPECT_EQ(data::WithDecimalPoint("1.068,8", semicolon), "1.068,8");  // no thousands: left to be refused
  EXPECT_EQ(data::WithDecimalPoint("6,8,8", semicolon), "6,8,8");
  EXPECT_EQ(data::WithDecimalPoint("68,8", comma), "68,8");
}

TEST(CsvWithOtherSeparators, FieldsAndTheFieldOfAFault) {
  const auto records = data::ParseCsv("a;\"b;c\";d\tx\r\n", ';');
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields, (std::vector<std::string>{"a", "b;c", "d\tx"}));
  EXPECT_EQ(data::ParseCsv("a\t\"b\tc\"\n", '\t')[0].fields, (std::vector<std::string>{"a", "b\tc"}));
  try {
    data::ParseCsv("a;b\r\nc;\"d\"e\r\n", ';');
    FAIL() << "parsed";
  } catch (const data::CsvError& error) {
    // The line counts from 1 and the field from 0, so this is the second field of the second line.
    EXPECT_EQ(error.line(), 2);
    EXPECT_EQ(error.field(), 1u);
    EXPECT_STREQ(error.what(), "a quoted field is followed by more than a semicolon or the line's end");
  }
}

TEST(ColumnLetters, AsASpreadsheetNamesThem) {
  // There is no letter for zero, so the count carries on from Z to AA: 26 single letters and 26
  // times 26 pairs make 702 names, 0 to 701, and 702 starts the triples at AAA.
  const std::pair<std::size_t, const char*> cases[] = {{0, "A"},   {12, "M"},  {25, "Z"},   {26, "AA"},
                                                       {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto& [column, letters] : cases) EXPECT_EQ(data::ColumnLetters(column), letters) << column;
  // Column 7, counted from 0, is H; a refusal with no column leaves that part out.
  EXPECT_EQ(data::RefusalText("f.csv", {7, 7, "the RED rating"}), "f.csv:7: column H: the RED rating");
  EXPECT_EQ(data::RefusalText("f.csv", {1, std::nullopt, "no name"}), "f.csv:1: no name");
}

TEST(FormulaCells, AGuardBeforeWhatASpreadsheetWouldRunAndOffAgain) {
  struct Case {
    std::string text;
    std::string cell;
  };
  // Besides the characters a formula may start with, apostrophes followed by one of them get a
  // guard too. Were "'=X" left alone, taking the guard off would turn it into "=X". "'TWAS" needs
  // none, since no such character follows its apostrophe.
  const Case cases[] = {
      {"=1+1", "'=1+1"}, {"+44 20", "'+44 20"}, {"-1", "'-1"},     {"@SUM(A1)", "'@SUM(A1)"}, {"\tX", "'\tX"},
      {"\rX", "'\rX"},   {"'=X", "''=X"},       {"''-X", "'''-X"}, {"O'NEIL", "O'NEIL"},      {"'TWAS", "'TWAS"},
      {"'", "'"},        {"A=B", "A=B"},        {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data::FormulaSafe(c.text), c.cell) << c.text;
    EXPECT_EQ(data::WithoutFormulaGuard(c.cell), c.text) << c.cell;
  }
}

TEST(TextEncoding, Cp1252IsLatin1ButForItsOwn32) {
  EXPECT_EQ(data::Decode("CL\xC9MENTON", data::Encoding::kCp1252).utf8, "CLÉMENTON");
  EXPECT_EQ(data::Decode("\x80 \x95 \x9F", data::Encoding::kCp1252).utf8, "€ • Ÿ");
  const auto undefined = data::Decode("A\x81", data::Encoding::kCp1252);
  EXPECT_FALSE(undefined.utf8);
  EXPECT_EQ(undefined.problem, "holds the byte 0x81, which code page 1252 has no character for");
  EXPECT_EQ(data::Decode("Z\xC3\xBCRICH", data::Encoding::kUtf8).utf8, "ZüRICH");
  // A lone 0xFC is ü in Latin-1 but begins no valid UTF-8 sequence, so the text is refused rather
  // than patched.
  EXPECT_FALSE(data::Decode("Z\xFCRICH", data::Encoding::kUtf8).utf8);
  EXPECT_EQ(data::EncodingNamed("Windows-1252"), data::Encoding::kCp1252);
  EXPECT_EQ(data::EncodingNamed("UTF8"), data::Encoding::kUtf8);
  EXPECT_FALSE(data::EncodingNamed("latin1"));
}

// Code page 1252 as Windows defines it: the 27 characters of 0x80 to 0x9F, written
// here as UTF-8 from the code page's published table, and Latin-1 (the code point of
// the byte) everywhere else, the no-break space 0xA0 and the control bytes included.
TEST(TextEncoding, EveryDefinedByteOfCp1252IsItsCharacterAndTheFiveUndefinedAreRefused) {
  // Indexed by the byte less 0x80; a null marks a byte the code page leaves undefined.
  const char* const kFrom0x80[32] = {"€", nullptr, "‚",     "ƒ", "„",     "…",     "†", "‡",     "ˆ", "‰", "Š",
                                     "‹", "Œ",     nullptr, "Ž", nullptr, nullptr, "‘", "’",     "“", "”", "•",
                                     "–", "—",     "˜",     "™", "š",     "›",     "œ", nullptr, "ž", "Ÿ"};
  // The counter is wider than a byte, since an unsigned char would wrap after 255 and never reach
  // 256.
  for (unsigned byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    std::string wanted;
    if (byte < 0x80) {
      // Built by length, so that the byte 0 gives a string of one character and not an empty one,
      // which below stands for undefined.
      wanted = std::string(1, static_cast<char>(byte));
    } else if (byte < 0xA0) {
      if (kFrom0x80[byte - 0x80] != nullptr) wanted = kFrom0x80[byte - 0x80];
    } else {
      // Two-byte UTF-8: for 0xE9 the top two bits give 0xC0 | 3 = 0xC3 and the low six 0x80 | 0x29
      // = 0xA9, which is é.
      wanted = {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
    }
    // The letters on either side show that a character of several bytes neither swallows nor loses
    // its neighbours.
    const auto decoded = data::Decode("A" + std::string(1, static_cast<char>(byte)) + "Z", data::Encoding::kCp1252);
    if (wanted.empty()) {
      EXPECT_FALSE(decoded.utf8);
      char problem[80];
      std::snprintf(problem, sizeof problem, "holds the byte 0x%02X, which code page 1252 has no character for", byte);
      EXPECT_EQ(decoded.problem, problem);
    } else {
      EXPECT_EQ(decoded.utf8, "A" + wanted + "Z");
    }
  }
  // The two that a slip in the table or its edge would take first.
  EXPECT_EQ(data::Decode("\x8E", data::Encoding::kCp1252).utf8, "\u017D");
  EXPECT_EQ(data::Decode("\xA0", data::Encoding::kCp1252).utf8, "\u00A0");
  for (const char* undefined : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"}) {
    // Adding 0u makes the byte an integer, so a failure prints its number and not a raw character.
    EXPECT_FALSE(data::Decode(undefined, data::Encoding::kCp1252).utf8) << static_cast<unsigned char>(*undefined) + 0u;
  }
}

}  // namespace
}  // namespace data_test
