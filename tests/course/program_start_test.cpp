// The frame of the course program: start, hot keys, the error trap and the shut-down.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/failure.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

// The tests here run the course program on a key script over the test's folder, then check the
// screen, the settings it read, the files and the way the run ended. A run normally stops with the
// program waiting for a key once the script is used up; the F2 runs end with an exit code, and the
// untrapped failure ends its run with an error number. Files and planned failures have to be in
// place before the run, because the start already reads the folder. Tests that try several keys
// build a new program for each one.
constexpr char kTopLeft = '\xC9';

class ProgramStartTest : public CourseTest {
 protected:
  bool ShowsMainMenu() const { return Text(2, 31, 17) == "M A I N   M E N U"; }
  bool ShowsManagersMenu() const { return Text(2, 30, 20) == "M G R ' S    M E N U"; }
  bool ShowsErrorBox() const { return Text(17, 10, 1) == std::string(1, kTopLeft); }
};

TEST_F(ProgramStartTest, MissingSettingsShowErrorFiftyThreeThenTheMainMenu) {
  // No settings file is written first, so the start fails with 53, and the empty script leaves its
  // window waiting for a key.
  Run("");
  ASSERT_TRUE(ended_by_script);
  // The F L A S H window, the error number two blanks after "#:".
  EXPECT_EQ(Text(9, 12, 1), std::string(1, kTopLeft));
  EXPECT_EQ(CellAt(9, 12).foreground, 28);
  EXPECT_EQ(CellAt(9, 12).background, 0);
  EXPECT_EQ(Text(9, 14, 13), "\xDD F L A S H \xDE");
  EXPECT_EQ(Text(10, 19, 41), " System/program has detected error #:  53");
  EXPECT_EQ(CellAt(10, 19).foreground, 15);
  EXPECT_EQ(Text(11, 14, 51), " Consult your manuals & fix your problem, then ... ");
  EXPECT_EQ(Text(12, 26, 28), " Press any key to continue! ");
  // The shadow in white.
  EXPECT_EQ(CellAt(10, 69).character, 0xDB);
  // A full block shows only its foreground colour, so that is the one to check for the shadow.
  EXPECT_EQ(CellAt(10, 69).foreground, 7);
  EXPECT_FALSE(ShowsMainMenu());
}

TEST_F(ProgramStartTest, AnyKeyLeavesTheErrorWindowForTheMainMenuWithEmptySettings) {
  // The error window uses up the "x"; the menu never receives it and is still waiting when the
  // script ends.
  Run("x");
  ASSERT_TRUE(ended_by_script);
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(program.Settings.PrinterReady, "");
  EXPECT_EQ(program.Settings.CourseLength, "");
}

TEST_F(ProgramStartTest, SettingsAreReadAtStart) {
  WriteSettings("9", "N");
  Run("");
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(program.Settings.CourseLength, "9");
  EXPECT_EQ(program.Settings.PrinterReady, "N");
  EXPECT_EQ(program.Settings.ProgramTitle, "The TEEWISE");
}

// A settings write stopped before its rename left its temporary file, which holds the
// manager access key; the course program's start removes it and reads the settings.
TEST_F(ProgramStartTest, LeftoversOfAStoppedSettingsWriteAreRemovedAtStart) {
  WriteSettings("9", "N");
  folder.Write("ITEM.003.~31337.0", "key");
  folder.Write("ITEM.003.~31337.4", "key");
  Run("");
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_FALSE(folder.Exists("ITEM.003.~31337.0"));
  EXPECT_FALSE(folder.Exists("ITEM.003.~31337.4"));
  // The real settings file has nearly the same name as the leftovers, so this shows that the
  // removal spared it.
  EXPECT_EQ(program.Settings.CourseLength, "9");
}

TEST_F(ProgramStartTest, F2ShowsTheWarningScreenAndTheNextKeyEndsWithExitCodeZero) {
  WriteSettings();
  for (const std::string key : {"x", "{Enter}", "{F10}", "{C-Break}", "{C-A-Del}", "{F2}"}) {
    CourseStart fresh(folder.path());
    // "C" opens the manager's menu, F2 brings up the warning and the last key ends the run. F10,
    // Ctrl+Break and even a second F2 count as plain keys here.
    EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd("C{F2}" + key)), "exit 0") << "ended by " << key;
    const auto& screen = fresh.machine.platform.screen;
    EXPECT_EQ(platform::headless::TextAt(screen, 9, 17, 21), "\xDD <<<  WARNING  >>> \xDE");
    EXPECT_EQ(screen.At(9, 15).foreground, 31);
    EXPECT_EQ(screen.At(9, 15).background, 4);
    EXPECT_EQ(platform::headless::TextAt(screen, 11, 19, 43), " All  Data  Has  Been  Written  To  Disk ! ");
    EXPECT_EQ(screen.At(11, 19).foreground, 10);
    EXPECT_EQ(platform::headless::TextAt(screen, 12, 24, 34), " All  Files  Have  Been  CLOSED ! ");
    EXPECT_EQ(screen.At(12, 24).foreground, 14);
    EXPECT_EQ(platform::headless::TextAt(screen, 13, 22, 37), " Please TURN OFF Your Computer Now ! ");
    // Everything outside the window was cleared to black.
    EXPECT_EQ(screen.At(2, 31).character, ' ');
    EXPECT_EQ(screen.At(2, 31).background, 0);
    // The script is used up exactly, so the program waited for the key after F2 and did not end on
    // F2 itself.
    EXPECT_TRUE(fresh.machine.keys.script_done());
    EXPECT_FALSE(screen.cursor_visible());
  }
}

TEST_F(ProgramStartTest, ReturnKeysActLikeF10AndAreConsumed) {
  WriteSettings();
  for (const std::string key : {"{F10}", "{S-F10}", "{C-F10}", "{C-Break}", "{C-A-Ins}", "{C-A-Del}"}) {
    CourseStart fresh(folder.path());
    // "script ended" rather than "exit 0" means the program is still running and waiting for a
    // key.
    EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd("C" + key)), "script ended");
    const auto& screen = fresh.machine.platform.screen;
    EXPECT_EQ(platform::headless::TextAt(screen, 2, 31, 17), "M A I N   M E N U") << key;
    // Had the key reached the manager's menu, it would have shown an error box.
    EXPECT_NE(screen.At(17, 10).character, static_cast<std::uint8_t>(kTopLeft)) << key;
  }
}

TEST_F(ProgramStartTest, CombinationsMatchOnlyTheirExactShiftState) {
  WriteSettings();
  // With Num Lock on, or sent by the enhanced keyboard's separate key, Ctrl+Alt+Del
  // is not trapped: the manager's menu stays.
  for (const std::string key : {"{N-C-A-Del}", "{X-C-A-Del}", "{K-C-Break}"}) {
    CourseStart fresh(folder.path());
    EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd("C" + key)), "script ended");
    // The manager's title starts at column 30 and the main menu's at 31 on the same row, so this
    // text also rules out a return to the main menu.
    EXPECT_EQ(platform::headless::TextAt(fresh.machine.platform.screen, 2, 30, 20), "M G R ' S    M E N U") << key;
  }
}

TEST_F(ProgramStartTest, FailureOutsideTheTrappedNumbersIsFatal) {
  // The very first file operation of the start fails with error 5, which is not among the trapped
  // numbers, so the run ends with the failure instead of showing the error window.
  machine.files.FailOperation(1, pc::error::kIllegalFunctionCall);
  const auto end = RunToEnd("");
  ASSERT_EQ(end.how, platform::headless::Ending::kFailure) << "the program went on after error 5";
  EXPECT_EQ(end.failure_number, 5);
  EXPECT_NE(end.failure_text.find("illegal function call"), std::string::npos);
}

TEST_F(ProgramStartTest, CourseFileThatCannotBeOpenedBringsTheErrorBackAfterEveryKey) {
  WriteSettings();
  // A directory under the course file's name exists but cannot be opened as a file, which gives
  // error 75 and not the 53 of a missing file.
  ASSERT_TRUE(std::filesystem::create_directory(folder.PathOf("ITEM.002")));
  // Each key leaves one error window, so the one still up after "y" has come back after both keys.
  Run("xy");
  ASSERT_TRUE(ended_by_script);
  EXPECT_EQ(Text(9, 14, 13), "\xDD F L A S H \xDE");
  EXPECT_EQ(Text(10, 19, 41), " System/program has detected error #:  75");
}

TEST(TrappedErrorsTest, TheTableOfHandledNumbers) {
  for (int number : {7, 24, 25, 27, 52, 53, 54, 55, 57, 58, 59, 61, 62, 63, 64, 68, 70, 71, 72, 75, 76}) {
    EXPECT_TRUE(course::IsTrappedError(number)) << number;
  }
  // These sit at the edges and in the gaps of the handled numbers: 6 is just below 7, 51 just
  // below 52, 77 just above 76, and 56, 60 and 69 lie between handled neighbours. A check by range
  // alone would fail here.
  for (int number : {0, 5, 6, 11, 51, 56, 60, 69, 77}) EXPECT_FALSE(course::IsTrappedError(number)) << number;
}

}  // namespace
}  // namespace course_test
