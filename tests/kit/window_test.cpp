/*
 * Draws boxes and centred text through a kit on a headless machine, then reads the screen back
 * cell by cell, character and both colours. The fixture builds a fresh machine for each test, so
 * cells that the drawing leaves alone still count as untouched. Rows and columns start at 1 and
 * corners are inclusive: a box from column 10 to 20 is 11 cells wide. Several tests also check the
 * current colours left behind by the call.
 */
#include "kit/window.h"

#include <gtest/gtest.h>

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

using kit::Program;

constexpr char kTL = '\xC9', kH = '\xCD', kTR = '\xBB', kV = '\xBA', kBL = '\xC8', kBR = '\xBC', kBlock = '\xDB';

class WindowTest : public testing::Test {
 protected:
  KitMachine m{Program::kCourse};
  const pc::TextScreen& screen = m.screen();
};

TEST_F(WindowTest, BoxOfOneRowIsABottomEdge) {
  // Both edges fall on the same row, and the bottom one is what remains there.
  kit::DrawWindow(m.kit, {.top = 5, .left = 10, .bottom = 5, .right = 20}, {14, 1}, -1, "");
  EXPECT_TRUE(CellsAre(screen, 5, 10, kBL + Repeat(kH, 9) + kBR, 14, 1));
  EXPECT_TRUE(Untouched(screen, 4, 10, 11));
  EXPECT_TRUE(Untouched(screen, 6, 10, 11));
}

TEST_F(WindowTest, BoxOfTwoRowsHasNothingBetweenItsEdges) {
  kit::DrawWindow(m.kit, {.top = 5, .left = 10, .bottom = 6, .right = 20}, {14, 1}, -1, "");
  EXPECT_TRUE(CellsAre(screen, 5, 10, kTL + Repeat(kH, 9) + kTR, 14, 1));
  EXPECT_TRUE(CellsAre(screen, 6, 10, kBL + Repeat(kH, 9) + kBR, 14, 1));
  EXPECT_TRUE(Untouched(screen, 7, 10, 11));
}

TEST_F(WindowTest, BoxClearsItsInsideAndLeavesItsColours) {
  kit::DrawWindow(m.kit, {.top = 5, .left = 10, .bottom = 8, .right = 20}, {14, 2}, -1, "");
  for (int row = 6; row <= 7; ++row) {
    EXPECT_TRUE(CellsAre(screen, row, 10, kV + Repeat(' ', 9) + kV, 14, 2)) << row;
  }
  EXPECT_EQ(screen.foreground(), 14);
  EXPECT_EQ(screen.background(), 2);
}

struct TitleCase {
  int length;
  bool drawn;
};

class WindowTitleTest : public WindowTest, public testing::WithParamInterface<TitleCase> {};

// Box from column 10 to 30: room for a title of 30 - 10 - 4 = 16 characters.
TEST_P(WindowTitleTest, TitleIsDrawnOnlyWhenItFits) {
  const std::string title = Repeat('t', GetParam().length);
  kit::DrawWindow(m.kit, {.top = 5, .left = 10, .bottom = 9, .right = 30}, {14, 1}, 0, title);
  if (GetParam().drawn) {
    EXPECT_TRUE(CellsAre(screen, 5, 10, std::string{kTL, kH}, 14, 1));
    EXPECT_TRUE(CellsAre(screen, 5, 12, '\xDD' + title + '\xDE', 14, 1));
    // The title and its two half blocks take length + 2 cells from column 12, so the edge goes on
    // at column 14 + length. With 5 characters that is column 19, and 30 - 19 = 11 line cells lead
    // up to the corner; with 16 none are left.
    EXPECT_TRUE(CellsAre(screen, 5, 12 + GetParam().length + 2, Repeat(kH, 30 - 14 - GetParam().length) + kTR, 14, 1));
  } else {
    EXPECT_TRUE(CellsAre(screen, 5, 10, kTL + Repeat(kH, 19) + kTR, 14, 1));
  }
}

// 16 and 17 lie on either side of the limit. A title too long is dropped whole, not cut, and an
// empty one gets no half blocks either.
INSTANTIATE_TEST_SUITE_P(Lengths, WindowTitleTest,
                         testing::Values(TitleCase{16, true}, TitleCase{17, false}, TitleCase{0, false},
                                         TitleCase{5, true}));

TEST_F(WindowTest, TitleOfExactRoomEndsBeforeTheCorner) {
  kit::DrawWindow(m.kit, {.top = 5, .left = 10, .bottom = 9, .right = 30}, {14, 1}, 0, Repeat('t', 16));
  EXPECT_EQ(screen.At(5, 29).character, 0xDE);
  EXPECT_EQ(screen.At(5, 30).character, 0xBB);
}

// shadow is the value passed in, colour the one expected on the screen: 16 comes out as 0. Only -1
// stands for no shadow here; 0 is drawn like the others.
struct ShadowCase {
  int shadow;
  bool drawn;
  int colour;
};

class WindowShadowTest : public WindowTest, public testing::WithParamInterface<ShadowCase> {};

TEST_P(WindowShadowTest, ShadowIsTheOutlineMovedDownAndRight) {
  kit::DrawWindow(m.kit, {.top = 5, .left = 10, .bottom = 9, .right = 30}, {14, 1}, GetParam().shadow, "");
  if (!GetParam().drawn) {
    for (int row = 6; row <= 10; ++row) EXPECT_TRUE(Untouched(screen, row, 31, 2)) << row;
    EXPECT_TRUE(Untouched(screen, 10, 10, 21));
    return;
  }
  // The outline moves down 1 and right 2, to rows 6 to 10 and columns 12 to 32. Outside the box
  // this shows as columns 31 and 32 on those rows and as a strip along row 10.
  const int colour = GetParam().colour;
  for (int row = 6; row <= 10; ++row) EXPECT_TRUE(CellsAre(screen, row, 31, Repeat(kBlock, 2), colour, 0)) << row;
  EXPECT_TRUE(CellsAre(screen, 10, 12, Repeat(kBlock, 20), colour, 0));
  EXPECT_TRUE(Untouched(screen, 10, 10, 2));
  EXPECT_TRUE(Untouched(screen, 5, 31, 2));
  EXPECT_TRUE(Untouched(screen, 11, 31, 2));
  EXPECT_EQ(screen.foreground(), 14);  // the box's colours again, not the shadow's
  EXPECT_EQ(screen.background(), 1);
}

INSTANTIATE_TEST_SUITE_P(Colours, WindowShadowTest,
                         testing::Values(ShadowCase{-1, false, 0}, ShadowCase{16, true, 0}, ShadowCase{7, true, 7},
                                         ShadowCase{0, true, 0}));

struct ColourCase {
  int foreground, background;
  int drawn_foreground, drawn_background;
};

class WindowColourTest : public WindowTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(WindowColourTest, OutOfRangeColoursAreAdjusted) {
  const ColourCase c = GetParam();
  kit::DrawWindow(m.kit, {.top = 5, .left = 10, .bottom = 7, .right = 20}, {c.foreground, c.background}, -1, "");
  EXPECT_TRUE(CellsAre(screen, 5, 10, std::string(1, kTL), c.drawn_foreground, c.drawn_background));
  EXPECT_TRUE(CellsAre(screen, 6, 11, " ", c.drawn_foreground, c.drawn_background));
  EXPECT_EQ(screen.foreground(), c.drawn_foreground);
  EXPECT_EQ(screen.background(), c.drawn_background);
}

// Foreground 31 is kept, while 32 and -1 become 7; background 8 and -1 become 0. No case has both
// out of range, so the other colour shows that it is left alone.
INSTANTIATE_TEST_SUITE_P(Colours, WindowColourTest,
                         testing::Values(ColourCase{31, 1, 31, 1}, ColourCase{32, 1, 7, 1}, ColourCase{-1, 1, 7, 1},
                                         ColourCase{14, 8, 14, 0}, ColourCase{14, -1, 14, 0}));

TEST_F(WindowTest, CornersOutsideTheScreenAreMovedIn) {
  kit::DrawWindow(m.kit, {.top = 0, .left = 0, .bottom = 30, .right = 90}, {14, 1}, -1, "");
  EXPECT_TRUE(CellsAre(screen, 1, 1, kTL + Repeat(kH, 78) + kTR, 14, 1));
  EXPECT_TRUE(CellsAre(screen, 23, 1, kBL + Repeat(kH, 78) + kBR, 14, 1));
  EXPECT_TRUE(Untouched(screen, 24, 1, 80));
}

// A box asked for below the work area or right of the screen is moved in, not left out:
// its top to row 22, its bottom to row 23, its left column to 80.
TEST_F(WindowTest, CornersBelowTheWorkAreaOrRightOfTheScreenAreMovedIn) {
  kit::DrawWindow(m.kit, {.top = 25, .left = 10, .bottom = 25, .right = 20}, {14, 1}, -1, "");
  EXPECT_TRUE(CellsAre(screen, 22, 10, kTL + Repeat(kH, 9) + kTR, 14, 1));
  EXPECT_TRUE(CellsAre(screen, 23, 10, kBL + Repeat(kH, 9) + kBR, 14, 1));
  EXPECT_TRUE(Untouched(screen, 24, 1, 80));
  EXPECT_TRUE(Untouched(screen, 25, 1, 80));

  // Columns 90 and 95 both become 80, which makes the box one column wide; its left corners and
  // left side are what shows there.
  KitMachine other{Program::kCourse};
  kit::DrawWindow(other.kit, {.top = 5, .left = 90, .bottom = 7, .right = 95}, {14, 1}, -1, "");
  const pc::TextScreen& drawn = other.screen();
  EXPECT_TRUE(CellsAre(drawn, 5, 80, std::string(1, kTL), 14, 1));
  EXPECT_TRUE(CellsAre(drawn, 6, 80, std::string(1, kV), 14, 1));
  EXPECT_TRUE(CellsAre(drawn, 7, 80, std::string(1, kBL), 14, 1));
  for (int row = 5; row <= 7; ++row) EXPECT_TRUE(Untouched(drawn, row, 1, 79)) << row;
}

TEST_F(WindowTest, ShadowAtTheRightEdgeIsCutWithoutWrapping) {
  kit::DrawWindow(m.kit, {.top = 5, .left = 60, .bottom = 8, .right = 80}, {14, 1}, 7, "");
  EXPECT_EQ(screen.At(5, 80).character, 0xBB);
  // The shadow would span columns 62 to 82; cut at 80 it has 80 - 62 + 1 = 19 cells. The loop
  // below looks for the cut cells at the start of the rows, where wrapping would put them.
  EXPECT_TRUE(CellsAre(screen, 9, 62, Repeat(kBlock, 19), 7, 0));
  for (int row = 5; row <= 10; ++row) EXPECT_TRUE(Untouched(screen, row, 1, 59)) << row;
}

TEST_F(WindowTest, ShadowOneColumnFromTheEdgeKeepsItsFirstColumn) {
  kit::DrawWindow(m.kit, {.top = 5, .left = 60, .bottom = 8, .right = 79}, {14, 1}, 7, "");
  // The shadow wants columns 80 and 81: the first is kept, the second dropped. The row below is
  // checked because a wrapped cell would land there.
  for (int row = 6; row <= 9; ++row) {
    EXPECT_TRUE(CellsAre(screen, row, 80, std::string(1, kBlock), 7, 0)) << row;
    EXPECT_TRUE(Untouched(screen, row + 1, 1, 59)) << row;
  }
}

struct PlaceCase {
  int left, right, length, column;
};

class PutTextPlaceTest : public WindowTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(PutTextPlaceTest, TextIsCentredWithTheOddBlankOnTheRight) {
  const PlaceCase c = GetParam();
  std::string text;
  for (int i = 0; i < c.length; ++i) text.push_back(static_cast<char>('A' + i % 26));
  kit::PutText(m.kit, {.row = 12, .left = c.left, .right = c.right}, {10, 2}, text);
  EXPECT_TRUE(CellsAre(screen, 12, c.column, text, 10, 2));
  EXPECT_TRUE(Untouched(screen, 12, c.column - 1));
  EXPECT_TRUE(Untouched(screen, 12, c.column + c.length));
}

// The start column is left + (right - left - length) / 2, rounded down. For 15 to 37 and 20
// characters that is 15 + 2 / 2 = 16, with one blank on the left and two on the right.
INSTANTIATE_TEST_SUITE_P(Spans, PutTextPlaceTest,
                         testing::Values(PlaceCase{33, 49, 15, 33}, PlaceCase{15, 37, 20, 16}, PlaceCase{6, 66, 56, 8},
                                         PlaceCase{33, 49, 16, 33}));

TEST_F(WindowTest, TextTooLongForItsSpanOnlySetsTheColours) {
  kit::SetColours(m.kit, 7, 0);
  // The room is right - left = 16, though the span has 17 columns, so 17 characters are one too
  // many. The colours set before differ from these, which shows that the call changed them.
  kit::PutText(m.kit, {.row = 12, .left = 33, .right = 49}, {13, 5}, Repeat('x', 17));
  EXPECT_TRUE(Untouched(screen, 12, 1, 80));
  EXPECT_EQ(screen.foreground(), 13);
  EXPECT_EQ(screen.background(), 5);
}

}  // namespace
}  // namespace kit_test
