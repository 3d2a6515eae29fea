// The suite menu: its screen, its keys, and the programs it starts once the settings
// are on disk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/startup/startup_fixture.h"

namespace startup_test {
namespace {

// One run of text expected on the screen, one cell per byte of `text`. The strings hold code page
// 437 bytes, so "\xC9\xCD\xDD" covers three columns. A foreground of 16 or more means a blinking
// character: 31 is 15 + 16.
struct Span {
  int row, column;
  std::string text;
  int foreground, background;
};

// These tests reach the menu by two routes: settings put in the folder beforehand, or a whole
// setup typed as keys. The folder decides what a leading "C" means: with no settings it comes
// before the setup dialogue, with settings it is already a choice on the menu.
class SuiteMenuTest : public StartupTest {
 protected:
  // Settings already on disk: the menu comes at once.
  void WriteExistingSettings() { settings::WriteSettingsFile(run.machine.real_files, DefaultSettings()); }
};

TEST_F(SuiteMenuTest, EveryWindowAndTextOfTheMenu) {
  WriteExistingSettings();
  // With no keys at all, the run stops at the first key wait, which leaves the freshly drawn menu
  // on the screen.
  Run("");
  ASSERT_TRUE(run.ended_by_script);
  // A line is split wherever its colour changes, and the pieces join up: "P" at column 3 is
  // followed by 14 cells from column 4, so the "M" stands at 18.
  const std::vector<Span> spans = {
      {1, 30, "T h e   T E E W I S E", 15, 6},
      {2, 32, "M A I N   M E N U", 14, 1},
      {3, 3, "P", 15, 3},
      {3, 4, "layer Module  ", 1, 3},
      {3, 18, "M", 15, 3},
      {3, 19, "anager Module  ", 1, 3},
      {3, 34, "C", 15, 3},
      {3, 35, "ourse Module", 1, 3},
      {8, 10, "\xC9\xCD\xDD Welcome To: \xDE\xCD", 15, 7},
      {9, 15, " The TEEWISE ", 10, 7},
      {10, 13, " Start-up Module ", 14, 7},
      {11, 10, "\xC8", 15, 7},
      {7, 40, "\xC9\xCD\xDD Program Design: \xDE", 11, 7},
      {8, 42, "The TEEWISE office suite", 1, 7},
      {9, 43, "for today's terminals", 15, 7},
      {10, 45, "Start-up and setup", 10, 7},
      {18, 22, "\xC9\xCD\xCD", 13, 6},
      {19, 24, " To ", 13, 6},
      {19, 28, "END", 14, 6},
      {19, 31, " this part of the program", 13, 6},
      {20, 24, " Press the  <", 13, 6},
      {20, 37, "F2", 31, 6},
      {20, 39, ">  Function Key.", 13, 6},
      {21, 58, "\xBC", 13, 6},
      {21, 59, "\xDB\xDB", 0, 0},  // the shadow
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every span that is wrong,
  // named by its text.
  for (const Span& span : spans) {
    EXPECT_TRUE(CellsAre(screen(), span.row, span.column, span.text, span.foreground, span.background)) << span.text;
  }
  // The frame of the 78-column layout.
  EXPECT_TRUE(CellsAre(screen(), 4, 78, "\xBB", 15, 1));
  EXPECT_TRUE(CellsAre(screen(), 12, 78, "\xBA", 15, 1));
}

// The first run stops with the message box still up, as its script has no key left to end it. The
// second types a space after the "X", which takes the box away.
TEST_F(SuiteMenuTest, AWrongKeyShowsMessageOneAndTheMenuComesBack) {
  WriteExistingSettings();
  Run("X");
  ASSERT_TRUE(run.ended_by_script);
  EXPECT_TRUE(CellsAre(screen(), 17, 10, "\xC9", 31, 0));
  EXPECT_TRUE(CellsAre(screen(), 18, 17, " You must enter the correct information !", 15, 0));

  // A new session in the same folder finds the settings already there, so it too starts at the
  // menu.
  StartupSession again(folder.path());
  again.Run("X ");
  ASSERT_TRUE(again.ended_by_script);
  EXPECT_TRUE(again.ShowsSuiteMenu());
  EXPECT_TRUE(CellsAre(again.screen(), 17, 10, " ", 0, 1));  // the box is gone
}

// Ending by script shows that the program was still waiting for a key after Esc or Q. The cell at
// (17, 10), where the error box has its corner, shows that the key was not refused either.
TEST_F(SuiteMenuTest, EscAndQDrawTheMenuAgainAndDoNotEnd) {
  WriteExistingSettings();
  for (const std::string key : {"{Esc}", "Q", "q"}) {
    StartupSession session(folder.path());
    session.Run(key);
    ASSERT_TRUE(session.ended_by_script) << key;
    EXPECT_TRUE(session.ShowsSuiteMenu()) << key;
    EXPECT_TRUE(CellsAre(session.screen(), 17, 10, " ", 0, 1)) << key;  // no error box
    EXPECT_TRUE(session.machine.launcher.started.empty()) << key;
  }
}

TEST_F(SuiteMenuTest, EachProgramIsStartedAfterTheSettingsAreWritten) {
  struct Case {
    std::string key;
    std::string program;
  };
  // Small and capital letters must choose alike, so "P" and "p" both expect MODP.
  for (const Case& choice : {Case{"P", "MODP"}, Case{"m", "MODM"}, Case{"C", "MODC"}, Case{"p", "MODP"}}) {
    // Each case needs an empty folder: with the settings of the case before, the leading "C" would
    // start MODC from the menu.
    test_support::TempFolder own;
    StartupSession session(own.path());
    session.Run("C" + DialogueScript() + choice.key);
    EXPECT_EQ(session.started_program, choice.program) << choice.key;
    EXPECT_EQ(session.machine.launcher.started, std::vector<std::string>{choice.program}) << choice.key;
    // The run stops when the program is started, so a file that is complete here was written
    // before the start.
    EXPECT_EQ(own.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings())) << choice.key;
  }
}

TEST_F(SuiteMenuTest, AMissingProgramIsReportedAndTheMenuComesBack) {
  // The launcher is told that MODC is missing, so choosing it fails.
  run.machine.launcher.missing.insert("MODC");
  Run("C" + DialogueScript() + "C");
  ASSERT_TRUE(run.ended_by_script);
  EXPECT_TRUE(CellsAre(screen(), 9, 12, "\xC9\xCD\xDD F L A S H \xDE", 28, 0));
  EXPECT_TRUE(CellsAre(screen(), 10, 19, " System/program has detected error #:  53", 15, 0));
  EXPECT_TRUE(CellsAre(screen(), 12, 26, " Press any key to continue! ", 15, 0));
  // Nothing entered is lost: the settings were written before the attempt.
  EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings()));

  // A key ends the report, and the menu is there again.
  test_support::TempFolder own;
  // The first run left its settings in `folder`, so repeating the whole setup needs a folder of
  // its own.
  StartupSession again(own.path());
  again.machine.launcher.missing.insert("MODC");
  // "C" tries the missing program and "x" ends the report; the menu never gets the "x".
  again.Run("C" + DialogueScript() + "Cx");
  ASSERT_TRUE(again.ended_by_script);
  EXPECT_TRUE(again.ShowsSuiteMenu());
  // The failed attempt is listed as well, and its single entry shows that MODC was not tried
  // again.
  EXPECT_EQ(again.machine.launcher.started, std::vector<std::string>{"MODC"});
}

}  // namespace
}  // namespace startup_test
