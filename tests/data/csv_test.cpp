// Reading and writing CSV: quoting, doubled quotes, line breaks inside quotes, both
// line ends, and the line each record starts on.

#include "data/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data_test {
namespace {

struct ParseCase {
  const char* name;
  std::string text;
  // Each expected record is its starting line, counted from 1, and then its fields.
  std::vector<data::CsvRecord> records;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class CsvParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, GivesTheFieldsAndStartingLines) {
  const auto records = data::ParseCsv(GetParam().text);
  // The sizes must agree before the loop, since it indexes the expected records by the parsed
  // count.
  ASSERT_EQ(records.size(), GetParam().records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].line, GetParam().records[i].line) << "record " << i;
    EXPECT_EQ(records[i].fields, GetParam().records[i].fields) << "record " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    ::testing::Values(ParseCase{"CrLfLines", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
                      ParseCase{"LfLinesAndNoLastBreak", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
                      ParseCase{"EmptyFields", ",,\r\n", {{1, {"", "", ""}}}},
                      ParseCase{"QuotedCommaAndDoubledQuote", "\"x, \"\"y\"\"\",z\r\n", {{1, {"x, \"y\"", "z"}}}},
                      ParseCase{"LineBreakInsideQuotesCountsLines",
                                "\"a\r\nb\nc\",d\r\ne,f\r\n",
                                {{1, {"a\r\nb\nc", "d"}}, {4, {"e", "f"}}}},
                      ParseCase{"EmptyLineIsARecordOfOneField", "a\r\n\r\nb\r\n", {{1, {"a"}}, {2, {""}}, {3, {"b"}}}},
                      ParseCase{"BlanksArePartOfTheField", " a , b \r\n", {{1, {" a ", " b "}}}},
                      ParseCase{"NothingAtAll", "", {}}),
    [](const auto& named) { return std::string(named.param.name); });

struct BadCase {
  const char* name;
  std::string text;
  // The line the error must report, counted from 1.
  int line;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class CsvRefused : public ::testing::TestWithParam<BadCase> {};

// FAIL is reached only if the parser accepts the text. An exception of another type is not caught
// here and GoogleTest reports it as a failure.
TEST_P(CsvRefused, AtTheLineOfTheFault) {
  try {
    data::ParseCsv(GetParam().text);
    FAIL() << "parsed";
  } catch (const data::CsvError& error) {
    EXPECT_EQ(error.line(), GetParam().line) << error.what();
  }
}

// For a quote that is never closed, the line told is the one where it opens, 2, although the
// parser has to read on to the end of the text to find out.
INSTANTIATE_TEST_SUITE_P(Cases, CsvRefused,
                         ::testing::Values(BadCase{"QuoteNeverClosed", "a\r\n\"b,\r\nc\r\n", 2},
                                           BadCase{"QuoteInsideBareField", "a\r\nb\"c\r\n", 2},
                                           BadCase{"TextAfterClosingQuote", "\"a\"b\r\n", 1},
                                           BadCase{"CarriageReturnAlone", "a\rb\r\n", 1}),
                         [](const auto& named) { return std::string(named.param.name); });

// A comma, a double quote or a line break makes a field quoted; an empty field and one with blanks
// at its ends stay bare. The bare blanks are kept because the parser does not trim, so the fields
// come back unchanged. CsvLine adds the closing CR LF itself.
TEST(CsvLine, QuotesOnlyWhatNeedsItAndReadsBack) {
  const std::vector<std::string> fields = {"plain", "with, comma", "say \"hi\"", "two\r\nlines", "", " blank "};
  const std::string line = data::CsvLine(fields);
  EXPECT_EQ(line, "plain,\"with, comma\",\"say \"\"hi\"\"\",\"two\r\nlines\",, blank \r\n");
  const auto records = data::ParseCsv(line);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields, fields);
}

}  // namespace
}  // namespace data_test
