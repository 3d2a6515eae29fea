// Numbers typed into the numeric fields: the value of their text, and the narrowings
// to a stored real and to a whole number.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "course/number_text.h"

namespace course_test {
namespace {

// Checks three conversions with exact comparisons: text to the double of its leading number, a
// double to a float, and a double to an int. The calls share no state, so the tests can run in any
// order. Their ends of range differ: text and whole numbers stop at the largest finite value of
// their range, while a float goes to infinity.
TEST(NumberValueTest, TheLongestLeadingNumberOfTheText) {
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"", 0.0},
      {"0", 0.0},
      {"68.8", 68.8},
      {"12.5-3", 12.5},
      {"-", 0.0},
      {".", 0.0},
      {"-.", 0.0},
      {"1.2.3", 1.2},
      {"--5", 0.0},
      {"-5", -5.0},
      {"-0.25", -0.25},
      {".5", 0.5},
      {"5.", 5.0},
      {"007", 7.0},
      {"3-", 3.0},
      {"+4", 4.0},
      {"x12", 0.0},
      {"12x", 12.0},
      {"2.5", 2.5},
      {"..5", 0.0},
      {"64", 64.0},
      {"84.1", 84.1},
      {"70.123456789", 70.123456789},
  };
  for (const auto& c : cases) EXPECT_EQ(course::NumberValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberValueTest, AnyLengthOfDigitsGivesAFiniteValue) {
  // 400 nines lie beyond the largest double, about 1.8e308, so the result must stop there instead
  // of becoming infinite.
  const std::string nines(400, '9');
  EXPECT_EQ(course::NumberValue(nines), std::numeric_limits<double>::max());
  EXPECT_EQ(course::NumberValue("-" + nines), -std::numeric_limits<double>::max());
  EXPECT_EQ(course::NumberValue("0." + std::string(400, '0') + "1"), 0.0);
  // Leading zeros add length but no size, so a limit on the count of digits would fail here.
  EXPECT_EQ(course::NumberValue(std::string(400, '0') + "12"), 12.0);
  // Three hundred digits still fit a double.
  EXPECT_EQ(course::NumberValue("1" + std::string(300, '0')), 1e300);
  // Every byte, and none of them breaks the conversion.
  std::string all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(course::NumberValue(all), 0.0);
  // The explicit length 3 keeps the zero byte inside the string, and splitting the literal stops
  // "\02" from being read as one octal escape. Reading ends at the zero byte, which gives 4 and
  // not 42.
  EXPECT_EQ(course::NumberValue(std::string("4\0"
                                            "2",
                                            3)),
            4.0);
}

TEST(SinglePrecisionTest, RoundsToTheNearestSingleAndOverflowsToInfinity) {
  EXPECT_EQ(course::SinglePrecision(70.123456789), static_cast<float>(70.123456789));
  // Widened back, the float differs from the double, which proves that precision was really
  // dropped.
  EXPECT_NE(static_cast<double>(course::SinglePrecision(70.123456789)), 70.123456789);
  EXPECT_EQ(course::SinglePrecision(64.0), 64.0f);
  EXPECT_EQ(course::SinglePrecision(1e300), std::numeric_limits<float>::infinity());
  EXPECT_EQ(course::SinglePrecision(-std::numeric_limits<double>::max()), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(course::SinglePrecision(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
}

TEST(WholeNumberTest, NearestWholeWithHalvesToTheEvenNeighbour) {
  struct Case {
    double value;
    int whole;
  };
  // Ties go to the even side, so 2.5 gives 2 but 3.5 gives 4. Values outside -32768 to 32767 stop
  // at the nearer end, as 40000 does at 32767.
  const Case cases[] = {
      {0.0, 0},         {2.5, 2},           {3.5, 4},       {0.5, 0},         {1.5, 2},         {6.5, 6},
      {-2.5, -2},       {-3.5, -4},         {2.49, 2},      {2.51, 3},        {-0.4, 0},        {5.9, 6},
      {32767.0, 32767}, {-32768.0, -32768}, {1e300, 32767}, {-1e300, -32768}, {40000.0, 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(course::WholeNumber(c.value), c.whole) << c.value;
}

}  // namespace
}  // namespace course_test
