#include "platform/terminal/whole_frame.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace platform::terminal {
namespace {

// Sequences that show what they stand for, counting how often each colour's is made.
struct ReadableCodes {
  ReadableCodes() {
    codes.normal = "<n>";
    codes.bold = "<b>";
    codes.blink = "<k>";
    codes.default_colours = "<o>";
    codes.foreground = [this](int colour) {
      ++made;
      return "<f" + std::to_string(colour) + ">";
    };
    codes.background = [this](int colour) {
      ++made;
      return "<g" + std::to_string(colour) + ">";
    };
    codes.row_start = [](int row) { return "<r" + std::to_string(row) + ">"; };
  }
  FrameCodes codes;
  int made = 0;
};

class WholeFrame : public testing::Test {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

  // The bytes of rows after the first of a blank page in the colours already set.
  static std::string BlankRowsFrom(int row) {
    std::string bytes;
    for (int r = row; r < pc::kScreenRows; ++r) {
      bytes += "<r" + std::to_string(r) + ">" + std::string(r + 1 < pc::kScreenRows ? 80 : 79, ' ');
    }
    return bytes;
  }
};

TEST_F(WholeFrame, EveryCellButTheBottomRightOneRowByRowEndingInTheNormalAttributesAtTheTopLeft) {
  ReadableCodes readable;
  pc::Page page{};
  page[0] = {'A', 15, 1};
  page[1] = {'B', 14, 1};   // the foreground alone changes
  page[2] = {'C', 14, 4};   // the background alone
  page[3] = {0xC9, 30, 4};  // blinking: every attribute set again after the normal ones
  page[4] = {'D', 14, 4};   // the blinking off takes the colours with it
  page[pc::kScreenColumns * pc::kScreenRows - 1] = {'Z', 15, 1};  // never written
  const auto bytes = WholeFrameBytes(page, ColourDepth::k256, readable.codes, false);
  ASSERT_TRUE(bytes);
  const std::string first_row =
      "<r0><f231><g19>A<f227>B<g124>C<n><k><f227><g124>\u2554<n><f227><g124>D<f248><g16>" + std::string(75, ' ');
  EXPECT_EQ(*bytes, first_row + BlankRowsFrom(1) + "<n><o><r0>");
  // 231, 227, 248 as foregrounds, 19, 124, 16 as backgrounds: each made once.
  EXPECT_EQ(readable.made, 6);

  // Where writing it does not scroll the screen, the corner cell is written too, in
  // its own colours.
  const auto cornered = WholeFrameBytes(page, ColourDepth::k256, readable.codes, true);
  ASSERT_TRUE(cornered);
  EXPECT_EQ(*cornered, first_row + BlankRowsFrom(1) + "<f231><g19>Z<n><o><r0>");
}

TEST_F(WholeFrame, EightColoursShowBrightForegroundsBoldAndATerminalWithoutColoursNone) {
  ReadableCodes readable;
  pc::Page page{};
  page[0] = {'x', 9, 0};
  const auto eight = WholeFrameBytes(page, ColourDepth::kEight, readable.codes, false);
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->substr(0, 19), "<r0><b><f4><g0>x<n>") << *eight;

  const auto none = WholeFrameBytes(page, ColourDepth::kNone, readable.codes, false);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->substr(0, 12), "<r0><b>x<n> ") << *none;
  EXPECT_EQ(none->find("<f"), std::string::npos) << *none;
}

TEST_F(WholeFrame, NothingWhereAGlyphWouldNotTakeOneColumn) {
  ReadableCodes readable;
  pc::Page page{};
  EXPECT_TRUE(WholeFrameBytes(page, ColourDepth::k256, readable.codes, false));
  page[100] = {0xCD, 7, 0};
  EXPECT_TRUE(WholeFrameBytes(page, ColourDepth::k256, readable.codes, false));
  // Outside a UTF-8 locale the box drawing characters have no width the C library knows.
  std::setlocale(LC_CTYPE, "C");
  EXPECT_FALSE(WholeFrameBytes(page, ColourDepth::k256, readable.codes, false));
  page[100] = {'=', 7, 0};
  EXPECT_TRUE(WholeFrameBytes(page, ColourDepth::k256, readable.codes, false));
}

}  // namespace
}  // namespace platform::terminal
