// The screens of the setup dialogue: each step's window, lines, help box and prompt at
// the moment it waits for its entry, the staircase they build, the printer table's
// round trip through the spare page, and the fresh start after a rejected review.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/hardware_choices.h"
#include "tests/startup/startup_fixture.h"

namespace startup_test {
namespace {

// Plays scripted keys through the setup dialogue and compares chosen screen cells with expected
// text and colours. ScreenCases builds a table of key scripts with their expected Spans, Help and
// Join assemble the spans that steps with a help box share, and one parameterized test replays the
// table, a fresh run per entry. The tests after it follow whole passes: entries shown only
// briefly, pauses, a rejected review, a refused notice and the menu that follows. Page 0 is the
// screen in view and page 1 the spare page, where the windows built so far are kept while the
// printer table covers them.
struct Span {
  int row, column;
  // Blanks count as cells to check: 80 spaces on black assert that a whole row is empty.
  std::string text;
  int foreground, background;
  int page = 0;
};

// One step of the dialogue, reached by its keys. The spans are samples, so a cell that no span
// names may hold anything without failing the test.
struct ScreenCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string name;
  std::string keys;  // typed after C at the first-run window
  std::vector<Span> spans;
  bool clock_hidden;
};

// GoogleTest finds this overload through the namespace of ScreenCase and prints the step's name in
// its messages; without it a failure would dump the raw bytes of the struct.
void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

// The help boxes of the steps, in light cyan on black with "Enter" in white.
struct HelpText {
  int row, column;
  std::string text;
};

// Gives the box's top left corner, its bottom right corner and the shadow beside it, then the
// text. The column of "Enter" is passed separately as a cross-check on the line's own column: "
// <Enter> = USGA" at column 30 has the word at offset 2, so 32 must be given.
std::vector<Span> Help(const std::vector<HelpText>& lines, int enter_column) {
  std::vector<Span> spans = {{16, 17, "\xC9\xCD", 14, 0}, {20, 59, "\xBC", 14, 0}, {20, 60, "\xDB\xDB", 0, 0}};
  for (const HelpText& line : lines) {
    const std::size_t enter = line.text.find("Enter");
    if (line.row != 19 || enter == std::string::npos) {
      spans.push_back({line.row, line.column, line.text, 11, 0});
      continue;
    }
    // Row 19: the word "Enter" stands out in white.
    EXPECT_EQ(line.column + static_cast<int>(enter), enter_column) << line.text;
    // With that line the three parts start at columns 30, 32 and 37; the 5 is the length of
    // "Enter".
    spans.push_back({19, line.column, line.text.substr(0, enter), 11, 0});
    spans.push_back({19, enter_column, "Enter", 15, 0});
    spans.push_back({19, enter_column + 5, line.text.substr(enter + 5), 11, 0});
  }
  return spans;
}

std::vector<Span> Join(std::vector<Span> first, const std::vector<Span>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Accepts the defaults of display, association, title, location, course length and course rating,
// which leaves the program waiting at the printer table. A new step before the printer would need
// one more Enter here.
const std::string kToPrinter = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";

// The windows descend as a staircase, two rows down and three columns right per step: corners at
// (2,4), (4,7), (6,10), (8,13), (10,16) and (12,19), then (14,22), (16,25) and (18,28) after the
// printer table. The rating's corner is listed from column 18 because a blank precedes it. Several
// cases also name a line of an earlier window, to prove that the new one left it standing. Moving
// a window means changing its own spans and those later cases.
std::vector<ScreenCase> ScreenCases() {
  return {
      {"DisplayStep",
       "",
       {{1, 1, std::string(80, ' '), 0, 0},
        {2, 4, "\xC9\xCD\xCD", 15, 6},
        {3, 7, " Use Numeric Keys To Select Graphic Device ", 10, 6},
        {4, 14, " 1 - CGA B&W    4 - CGA Color ", 10, 6},
        {5, 14, " 2 - EGA B&W   ", 10, 6},
        {5, 29, "*5", 15, 6},
        {5, 31, " - EGA Color ", 10, 6},
        {6, 14, " 3 - VGA B&W    6 - VGA Color ", 10, 6},
        {7, 7, " 7 - Hercules Display Adapter (Monochrome) ", 10, 6},
        {8, 12, " Your Selection -> ", 15, 6},
        {9, 54, "\xBC", 15, 6},
        {9, 55, "\xDB\xDB", 0, 0},
        {10, 6, "\xDB\xDB\xDB", 0, 0},
        {12, 1, std::string(80, ' '), 0, 0}},
       true},
      {"DisplayEntryEchoes", "12", {{8, 31, "12", 15, 6}}, true},
      {"AssociationStep", "{Enter}US",
       Join(Help({{17, 19, " Selection limited to 6 characters!"},
                  {18, 30, " Example: USGA "},
                  {19, 30, " <Enter> = USGA"}},
                 32),
            {{4, 7, "\xC9\xCD", 15, 6},
             {5, 9, " Please enter the ABBREVIATION you wish to use", 11, 6},
             {6, 9, " for the Golf Association you want printed on ", 11, 6},
             {7, 9, " each individual golf handicapping card.      ", 11, 6},
             {8, 12, " US", 11, 6},
             {3, 7, " Use Numeric Keys To Select Graphic Device ", 10, 6}}),
       true},
      {"TitleStep", "{Enter}{Enter}",
       Join(Help({{17, 22, " Name limited to 36 characters!"},
                  {18, 19, " Example: Augusta National Golf Course"},
                  {19, 20, " <Enter> = The Teewise "}},
                 22),
            {{6, 10, "\xC9\xCD", 15, 6},
             {7, 12, " Please enter a NAME that you wish ", 11, 6},
             {8, 12, " to use for your Golf Program Title.", 11, 6},
             {9, 12, " ", 11, 6},
             {5, 9, " Please enter the ABBREVIATION you wish to use", 11, 6}}),
       true},
      {"LocationStep", "{Enter}{Enter}{Enter}",
       Join(Help({{17, 20, " Location limited to 36 characters!"},
                  {18, 24, " Example: Augusta, Georgia "},
                  {19, 19, " <Enter> = Tallowmere, South Carolina"}},
                 21),
            {{8, 13, "\xC9\xCD", 15, 6},
             {9, 15, " Please enter a LOCATION that you wish ", 11, 6},
             {10, 15, " to use for your Home Of Record.      ", 11, 6},
             {11, 15, " ", 11, 6},
             {7, 12, " Please enter a NAME that you wish ", 11, 6}}),
       true},
      {"CourseLengthStep", "{Enter}{Enter}{Enter}{Enter}",
       Join(Help({{17, 21, " Selection limited to 1 choice ! "},
                  {18, 19, " Example: 9=(9 holes) or 18=(18 holes) "},
                  {19, 21, " <Enter> = 18 "}},
                 23),
            {{10, 16, "\xC9\xCD", 15, 6},
             {11, 17, " Do You Wish 9/18 Hole Course Length ? ", 11, 6},
             {12, 19, " ", 11, 6}}),
       true},
      {"CourseRatingStepForEighteenHoles", "{Enter}{Enter}{Enter}{Enter}{Enter}",
       Join(Help({{17, 19, " Course Rating limited to 4 numbers ! "},
                  {18, 23, " Example: 68.8 ( 18 Holes ) "},
                  {19, 20, " <Enter> = 70.0 "}},
                 22),
            {{12, 18, " \xC9\xCD", 15, 6}, {13, 20, " Please Enter Your Course Rating", 11, 6}, {14, 22, " ", 11, 6}}),
       true},
      {"CourseRatingStepForNineHoles", "{Enter}{Enter}{Enter}{Enter}9{Enter}",
       Help({{17, 19, " Course Rating limited to 4 numbers ! "},
             {18, 24, " Example: 34.3 ( 9 Holes ) "},
             {19, 20, " <Enter> = 35.0 "}},
            22),
       true},
      {"PrinterStepOverTheSavedStaircase",
       kToPrinter,
       {{4, 6, "\xC9\xCD", 10, 3},
        {5, 19, " Use Alpha Keys To Select Printer Device ", 10, 3},
        {6, 11, " A - ALPS ALQ Series         N - IBM Graphics                ", 10, 3},
        {18, 11, startup::PrinterListLine(13), 10, 3},
        {19, 28, " Your Selection -> ", 15, 3},
        {21, 8, "\xDB\xDB", 0, 0},
        // The spare page holds the staircase, the help box wiped off it.
        {5, 9, " Please enter the ABBREVIATION you wish to use", 11, 6, 1},
        {12, 18, " \xC9", 15, 6, 1},
        {14, 22, " Course Rating -70.0", 15, 6, 1},
        {17, 30, std::string(20, ' '), 0, 0, 1}},
       true},
      {"PrinterStatusStepOverTheStaircaseAgain",
       kToPrinter + "G{Enter}",
       {{14, 22, "\xC9\xCD", 15, 6},
        {15, 24, " Is this printer CONNECTED to your system", 10, 6},
        {16, 24, " and TURNED ON ?   (", 10, 6},
        {16, 44, "*Y", 15, 6},
        {16, 46, " or N ) ->         ", 10, 6},
        {5, 9, " Please enter the ABBREVIATION you wish to use", 11, 6},
        {13, 20, " Please Enter Your Course Rating", 11, 6},
        {19, 17, std::string(5, ' '), 0, 0}},
       true},
      {"NoticeStepWithTheClockBack",
       kToPrinter + "G{Enter}{Enter}Hi, all",
       {{16, 25, "\xC9\xCD", 15, 6},
        {17, 27, " What comments do you wish to display for", 11, 6},
        {18, 27, " users of this program?", 11, 6},
        {19, 28, "Hi, all", 15, 6},
        {20, 30, " Comments limited to 38 characters!", 9, 6},
        {21, 34, " <", 9, 6},
        {21, 36, "Enter", 15, 6},
        {21, 41, "> = Have a nice day!", 9, 6}},
       false},
      {"AccessKeyStep",
       kToPrinter + "G{Enter}{Enter}{Enter}k",
       {{18, 28, "\xC9\xCD", 14, 5},
        {19, 29, " Select your System Access Key: ", 11, 5},
        {20, 29, " <CTRL> + <ALT> + ", 15, 5},
        {20, 48, "K", 15, 5},
        {20, 51, "(Letter Only)", 10, 5}},
       false},
      {"ReviewOfTheDefaults",
       kToPrinter + "G{Enter}{Enter}{Enter}K{Enter}",
       {{1, 1, std::string(80, ' '), 0, 0},
        {4, 6, "\xC9\xCD", 10, 1},
        {5, 16, " System Choices For Your TEEWISE Program:", 13, 1},
        {7, 8, " Default Golf Association:  USGA", 10, 1},
        {8, 8, " Default Course Name:       The TEEWISE", 10, 1},
        {9, 8, " Default Course Location:   Tallowmere, South Carolina", 10, 1},
        {10, 8, " Default Course Length:     18 Holes", 10, 1},
        {11, 8, " Default Course Rating:     70.0", 10, 1},
        {12, 8, " Printer Choice:            Epson FX Series", 10, 1},
        {13, 8, " Printer Status:            Ready - ON LINE", 10, 1},
        {14, 8, " Manager Access Key:        <Ctrl> + <Alt> + K", 10, 1},
        {15, 8, " Video System Selection:    Ega 64 Color Display", 10, 1},
        {16, 7, std::string(67, ' '), 10, 1},
        {17, 8, " Notice For Golfers:        Have a nice day!", 10, 1},
        {19, 14, " Is the above displayed information correct ? ", 12, 1},
        {20, 14, " (", 12, 1},
        {20, 16, "*Y", 15, 1},
        {20, 18, " or N ) -> ", 12, 1},
        {22, 8, "\xDB\xDB\xDB", 0, 0},
        {24, 1, std::string(80, ' '), 0, 0}},
       false},
  };
}

// StartupTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DialogueScreenTest : public StartupTest, public testing::WithParamInterface<ScreenCase> {};

// The run has to end because the keys ran out; otherwise the screen is not the one waiting for
// this step's entry, and the ASSERT stops before the cells are compared. The spans use EXPECT, so
// one run reports every wrong span.
TEST_P(DialogueScreenTest, ShowsEveryCellOfTheStep) {
  const ScreenCase& step = GetParam();
  Run("C" + step.keys);
  ASSERT_TRUE(run.ended_by_script);
  for (const Span& span : step.spans) {
    EXPECT_TRUE(CellsAre(screen(), span.row, span.column, span.text, span.foreground, span.background, span.page))
        << "\"" << span.text << "\" on page " << span.page;
  }
  EXPECT_EQ(run.program.kit.ClockHidden, step.clock_hidden);
}

INSTANTIATE_TEST_SUITE_P(Steps, DialogueScreenTest, testing::ValuesIn(ScreenCases()),
                         [](const testing::TestParamInfo<ScreenCase>& test) { return test.param.name; });

// By the end of this run another program has been started and the windows are gone, so the
// recorder of what was shown is asked instead of the final screen. In the text windows the entry
// starts one column after the prompt's blank: the association's line begins at column 12 and
// "USGA" at 13.
TEST_F(StartupTest, AcceptedEntriesAreWrittenAgainInWhiteForTheirPause) {
  Run("C" + DialogueScript() + "C");
  ASSERT_EQ(run.started_program, "MODC");
  const ScreenRecorder& shown = run.shown;
  EXPECT_TRUE(shown.Showed(8, 31, "5", 15, 6));
  EXPECT_TRUE(shown.Showed(8, 13, "USGA", 15, 6));
  EXPECT_TRUE(shown.Showed(9, 13, "The TEEWISE", 15, 6));
  EXPECT_TRUE(shown.Showed(11, 16, "Tallowmere, South Carolina", 15, 6));
  EXPECT_TRUE(shown.Showed(12, 20, "18", 15, 6));
  EXPECT_TRUE(shown.Showed(14, 23, "70.0", 15, 6));
  // Enter at the printer question: the answer is written after the place of the key.
  EXPECT_TRUE(shown.Showed(16, 59, "Y", 15, 6));
  EXPECT_FALSE(shown.Showed(16, 58, "Y", 15, 6));
  // The review's prompt starts at column 18 and its 11 characters end at 28; the answer is
  // expected at column 30, on the review's background 1 instead of the steps' 6.
  EXPECT_TRUE(shown.Showed(20, 30, "Y", 15, 1));
}

TEST_F(StartupTest, TypedLengthAndRatingGetTheirLineWithoutAPause) {
  Run("C{Enter}{Enter}{Enter}{Enter}9{Enter}29{Enter}");
  ASSERT_TRUE(run.ended_by_script);
  // The length's line is drawn over at once by the rating's window; the rating's line
  // is kept on the spare page.
  EXPECT_TRUE(CellsAre(screen(), 12, 18, " \xC9", 15, 6, 1));
  // By now the printer table covers page 0, so both windows are looked up on page 1.
  EXPECT_TRUE(CellsAre(screen(), 14, 22, " Course Rating -29", 15, 6, 1));
  // Four pauses (display, association, title, location) and no more.
  EXPECT_EQ(run.machine.clock.Now(), 4000);
}

// The first run stops right after the rejection to inspect the screen; the second repeats the
// rejected pass and goes on to accept a pass of defaults, to inspect what is stored.
TEST_F(StartupTest, ARejectedReviewStartsAgainOnAnEmptyScreenWithTheDefaultsAfresh) {
  const std::string first_pass = DialogueScript({.title = "FIRST PASS{Enter}", .notice = "Mine{Enter}", .review = "N"});
  Run("C" + first_pass);
  ASSERT_TRUE(run.ended_by_script);
  // The display step alone on black.
  EXPECT_TRUE(CellsAre(screen(), 3, 7, " Use Numeric Keys To Select Graphic Device ", 10, 6));
  EXPECT_TRUE(CellsAre(screen(), 1, 1, std::string(80, ' '), 0, 0));
  // The display window and its shadow end at row 10, so black rows from 11 down show that no later
  // window of the first pass remains.
  for (int row = 11; row <= 25; ++row) EXPECT_TRUE(CellsAre(screen(), row, 1, std::string(80, ' '), 0, 0)) << row;
  // Unlike the display step of a first pass, this one has the clock showing, since the notice step
  // had already brought it back.
  EXPECT_FALSE(run.program.kit.ClockHidden);

  StartupSession again(folder.path());
  again.Run("C" + first_pass + DialogueScript() + "C");
  ASSERT_EQ(again.started_program, "MODC");
  // Had the first answers survived as the new defaults, "FIRST PASS" or "Mine" would be in the
  // file.
  EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings()));
}

// A notice too long for its window, refused, leaves nothing behind: the screen at the
// access key step is the one of a notice accepted at once, apart from the clock. The
// longest runs to column 80 and beyond, where nothing is echoed.
TEST_F(StartupTest, ARefusedNoticeLeavesNothingOutsideItsWindow) {
  // The reference screen: empty access key and review entries end the script while the access key
  // step is waiting.
  StartupSession accepted(folder.path());
  accepted.Run("C" + DialogueScript({.notice = "{Enter}", .access_key = "", .review = ""}));
  ASSERT_TRUE(accepted.ended_by_script);
  // The echo starts at column 28 and the limit is 38 letters. 39 is the first length refused and
  // reaches column 66, 50 reaches 77, 53 ends exactly at 80, and 90 runs past the edge.
  for (const std::size_t length : {std::size_t{39}, std::size_t{50}, std::size_t{53}, std::size_t{90}}) {
    StartupSession refused(folder.path());
    // The first Enter submits the long notice and is refused; the second, on an emptied entry,
    // takes the default as the reference run did.
    refused.Run(
        "C" + DialogueScript({.notice = std::string(length, 'n') + "{Enter}{Enter}", .access_key = "", .review = ""}));
    ASSERT_TRUE(refused.ended_by_script) << length;
    // Exactly one tune proves that the long notice was refused and the second Enter was not.
    EXPECT_EQ(refused.ErrorTunes(), 1) << length;
    // Rows 1 and 2 are left out because the date and time stand on row 2 and may differ between
    // the runs.
    for (int row = 3; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        // ASSERT stops at the first differing cell, where a stray line could otherwise report
        // dozens.
        ASSERT_EQ(refused.screen().At(row, column), accepted.screen().At(row, column))
            << length << " letters, at row " << row << ", column " << column;
      }
    }
  }
}

// Without the final "C" of the other full passes the script ends at the suite menu, before a
// program is started.
TEST_F(StartupTest, TheSuiteMenuAfterTheDialogueShowsTheClock) {
  Run("C" + DialogueScript());
  ASSERT_TRUE(run.ended_by_script);
  EXPECT_TRUE(run.ShowsSuiteMenu());
  EXPECT_TRUE(CellsAre(screen(), 2, 3, " 12/22/26 ", 9, 0));
  // Only the hour is compared, so the minutes that the pauses add do not matter.
  EXPECT_TRUE(CellsAre(screen(), 2, 67, " 09:", 9, 0));
}

}  // namespace
}  // namespace startup_test
