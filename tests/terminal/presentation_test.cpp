/*
 * Pins down by example the choices behind drawing on a terminal: how a DOS colour pair looks at
 * each colour depth, which cells differ between two pages, when the bell may sound, and the
 * wording of the notice and the resize request. Each test compares returned values with literal
 * ones. The colour, bell and notice tests walk tables and put the row's input into the failure
 * message.
 */
#include "platform/terminal/presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::terminal {
namespace {

struct LookCase {
  ColourDepth depth = ColourDepth::kNone;
  // A foreground runs from 0 to 31. Adding 16 keeps the colour and sets the look's last flag: 28
  // is 12 with the flag, so sixteen colours give 9 and true.
  int foreground = 0, background = 0;
  CellLook look;
};

TEST(Presentation, DosColoursOnEachKindOfTerminal) {
  // With eight colours, 27 loses 16 to the last flag and 8 to bold, and the remaining DOS 3
  // becomes ANSI 6. Without colours both numbers are -1, and just the two flags tell cells apart.
  const LookCase cases[] = {
      // The palette entries nearest the VGA colours, whatever the user's theme.
      {ColourDepth::k256, 0, 0, {16, 16, false, false}},
      {ColourDepth::k256, 1, 6, {19, 130, false, false}},
      {ColourDepth::k256, 2, 3, {34, 37, false, false}},
      {ColourDepth::k256, 4, 5, {124, 127, false, false}},
      {ColourDepth::k256, 7, 7, {248, 248, false, false}},
      {ColourDepth::k256, 8, 0, {240, 16, false, false}},
      {ColourDepth::k256, 9, 0, {63, 16, false, false}},
      {ColourDepth::k256, 10, 0, {83, 16, false, false}},
      {ColourDepth::k256, 11, 1, {87, 19, false, false}},
      {ColourDepth::k256, 12, 0, {203, 16, false, false}},
      {ColourDepth::k256, 13, 0, {207, 16, false, false}},
      {ColourDepth::k256, 14, 0, {227, 16, false, false}},
      {ColourDepth::k256, 15, 1, {231, 19, false, false}},
      {ColourDepth::k256, 31, 0, {231, 16, false, true}},
      {ColourDepth::k256, 16, 4, {16, 124, false, true}},
      // A direct-colour terminal takes the same colours by their RGB values.
      {ColourDepth::kDirect, 6, 1, {0xAF5F00, 0x0000AF, false, false}},
      {ColourDepth::kDirect, 15, 0, {0xFFFFFF, 0x000000, false, false}},
      {ColourDepth::kDirect, 23, 7, {0xA8A8A8, 0xA8A8A8, false, true}},
      // ANSI colours in DOS order: blue 4, cyan 6, red 1, brown 3.
      {ColourDepth::kSixteen, 1, 3, {4, 6, false, false}},
      {ColourDepth::kSixteen, 4, 6, {1, 3, false, false}},
      {ColourDepth::kSixteen, 2, 5, {2, 5, false, false}},
      {ColourDepth::kSixteen, 9, 0, {12, 0, false, false}},
      {ColourDepth::kSixteen, 14, 7, {11, 7, false, false}},
      {ColourDepth::kSixteen, 15, 1, {15, 4, false, false}},
      {ColourDepth::kSixteen, 28, 0, {9, 0, false, true}},
      // Eight colours: bold stands for bright.
      {ColourDepth::kEight, 14, 1, {3, 4, true, false}},
      {ColourDepth::kEight, 6, 1, {3, 4, false, false}},
      {ColourDepth::kEight, 27, 4, {6, 1, true, true}},
      {ColourDepth::kNone, 15, 1, {-1, -1, true, false}},
      {ColourDepth::kNone, 17, 1, {-1, -1, false, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LookOf(c.foreground, c.background, c.depth), c.look)
        << "depth " << static_cast<int>(c.depth) << ", colours " << c.foreground << " on " << c.background;
  }
}

// Counts between the known depths fall to the lower one, so 88 is treated as sixteen, while
// anything above 256 is direct colour. Terminfo gives -1 for a number the terminal type lacks.
TEST(Presentation, DepthFromTheNumberOfColours) {
  EXPECT_EQ(DepthOf(16777216), ColourDepth::kDirect);
  EXPECT_EQ(DepthOf(257), ColourDepth::kDirect);
  EXPECT_EQ(DepthOf(256), ColourDepth::k256);
  EXPECT_EQ(DepthOf(88), ColourDepth::kSixteen);
  EXPECT_EQ(DepthOf(16), ColourDepth::kSixteen);
  EXPECT_EQ(DepthOf(8), ColourDepth::kEight);
  EXPECT_EQ(DepthOf(0), ColourDepth::kNone);
  EXPECT_EQ(DepthOf(-1), ColourDepth::kNone);
}

TEST(Presentation, OnlyChangedCellsAreDrawn) {
  pc::Page shown{};
  pc::Page wanted{};
  EXPECT_TRUE(ChangedCells(shown, wanted).empty());
  // Each change touches a different field, so a comparison that skipped one would miss a cell.
  // Indexes run row by row, 80 to a row: 81 is the second cell of the second row. The result must
  // be in ascending order.
  wanted[0].character = 'A';
  wanted[81].background = 1;
  wanted[1999].foreground = 23;
  EXPECT_EQ(ChangedCells(shown, wanted), (std::vector<int>{0, 81, 1999}));
}

TEST(Presentation, BellRingsAtMostOnceASecond) {
  // One limiter serves all the rows, so their order matters. The refusal at 5999 does not restart
  // the second, which is why 6000 rings, 1000 after 5000.
  BellLimiter bell;
  const std::pair<Millis, bool> rings[] = {{5000, true},  {5001, false}, {5999, false}, {6000, true},
                                           {6500, false}, {9000, true},  {9000, false}};
  for (const auto& [now, expected] : rings) EXPECT_EQ(bell.MayRing(now), expected) << "at " << now;
}

TEST(Presentation, TheNoticeKeepsEachSentenceOnItsLinesAndBreaksBetweenWords) {
  struct Case {
    int columns;
    std::vector<std::string> lines;
  };
  // The second sentence is 50 characters long, so 49 columns push out its last word. At 5 columns
  // a longer word is cut and its tail dropped, while "to 80" just fits.
  const Case cases[] = {
      {80, {kEnlargeNotice, kKeysIgnoredNotice}},
      {51, {kEnlargeNotice, kKeysIgnoredNotice}},
      {49, {kEnlargeNotice, "Keys are ignored until the window is large", "enough."}},
      {20, {"Please enlarge the", "window to 80 x 25.", "Keys are ignored", "until the window is", "large enough."}},
      {5,
       {"Pleas", "enlar", "the", "windo", "to 80", "x 25.", "Keys", "are", "ignor", "until", "the", "windo", "is",
        "large", "enoug"}},
  };
  for (const Case& c : cases) EXPECT_EQ(NoticeLines(c.columns), c.lines) << c.columns << " columns";
}

// Swapped arguments would ask for a window 25 columns wide and 80 rows high.
TEST(Presentation, TheResizeRequestNamesRowsAndThenColumns) {
  EXPECT_EQ(ResizeRequest(25, 80), "\x1b[8;25;80t");
  EXPECT_EQ(ResizeRequest(30, 132), "\x1b[8;30;132t");
}

}  // namespace
}  // namespace platform::terminal
