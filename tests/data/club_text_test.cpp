// The course file's code page 437 and the UTF-8 of the files the data command reads.

#include "data/club_text.h"

#include <gtest/gtest.h>

#include <string>

namespace data_test {
namespace {

struct TextCase {
  const char* name;
  std::string utf8;
  // Equal optionals are either both empty or hold the same bytes, so one comparison covers the
  // accepted and the refused cases.
  std::optional<std::string> bytes;  // nothing: refused
};

// GoogleTest finds this by argument lookup in the type's own namespace and prints the case's name,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class Utf8ToClubText : public ::testing::TestWithParam<TextCase> {};

TEST_P(Utf8ToClubText, GivesTheBytesOrRefuses) {
  const auto text = data::Utf8ToClubText(GetParam().utf8);
  EXPECT_EQ(text.bytes, GetParam().bytes) << text.problem;
  // The two results exclude each other: a problem is told exactly when there are no bytes.
  EXPECT_EQ(text.problem.empty(), GetParam().bytes.has_value()) << text.problem;
}

// A hex escape runs on through hex digits, so "\x81rich" works because "r" is not one; a letter
// from a to f there would be swallowed into the escape.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToClubText,
                         ::testing::Values(TextCase{"Ascii", "AUGUSTA, GA.", "AUGUSTA, GA."},
                                           TextCase{"AccentsAndSigns", "Zürich ½ £", "Z\x81rich \xAB \x9C"},
                                           TextCase{"ControlGlyphs", "☺♥", "\x01\x03"},
                                           TextCase{"NoBreakSpaceIs255", "\u00A0", "\xFF"},
                                           TextCase{"EuroSignIsNotInTheCodePage", "5 €", std::nullopt},
                                           TextCase{"TabIsNotInTheCodePage", "a\tb", std::nullopt},
                                           TextCase{"LoneContinuationByte", "a\x80", std::nullopt},
                                           TextCase{"OverlongSlash", "\xC0\xAF", std::nullopt},
                                           TextCase{"Surrogate", "\xED\xA0\x80", std::nullopt},
                                           TextCase{"CutShortAtTheEnd", "\xC3", std::nullopt}),
                         [](const auto& named) { return std::string(named.param.name); });

// The refusal names the code point whole, however many digits it has.
TEST(Utf8ToClubTextProblem, NamesTheCodePointWhole) {
  struct Case {
    std::string utf8;
    std::string problem;
  };
  // The three code points need 4, 5 and 6 hex digits; U+10FFFF is the highest Unicode has.
  const Case cases[] = {
      {"\u20AC", "holds U+20AC, which code page 437 does not have"},
      {"\U0001F600", "holds U+1F600, which code page 437 does not have"},
      {"\U0010FFFF", "holds U+10FFFF, which code page 437 does not have"},
  };
  for (const Case& c : cases) EXPECT_EQ(data::Utf8ToClubText(c.utf8).problem, c.problem) << c.problem;
}

TEST(ClubTextToUtf8, EveryByteBackToItself) {
  // The loop starts at 1, so byte 0 is not covered here. The counter is an int because a char
  // could not reach 256 to end the loop.
  std::string bytes;
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  const auto back = data::Utf8ToClubText(data::ClubTextToUtf8(bytes));
  // The assertion ends the test here when there are no bytes, so the dereference below never meets
  // an empty optional.
  ASSERT_TRUE(back.bytes.has_value()) << back.problem;
  EXPECT_EQ(*back.bytes, bytes);
}

}  // namespace
}  // namespace data_test
