// The frame of the start-up program: the presence test, the first-run window, the hot
// keys, the error trap and the ways out, with what each of them leaves on disk.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/startup/startup_fixture.h"

namespace startup_test {
namespace {

using settings::SystemSettings;

// The line of a file whose 17 items are all empty.
std::string EmptyItemsLine() {
  std::string line = "\"\"";
  for (int i = 1; i < settings::kItemCount; ++i) line += ",\"\"";
  return line + "\r\n";
}

// What the dialogue has collected when it is left at the title step.
SystemSettings SettingsUpToTheTitleStep() {
  SystemSettings values;
  values.VideoChoice = "5";
  values.EgaVgaColorFlag = -1;
  values.EgaVgaColorFlag2 = -1;
  values.AssociationAbbreviation = "USGA";
  return values;
}

// A moment well in the past, to date a file so that any rewrite of it shows.
// Whole seconds, which every file system keeps exactly.
const std::filesystem::file_time_type kLongAgo = std::chrono::floor<std::chrono::seconds>(
    std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 10));

std::filesystem::file_time_type ModificationTime(const std::string& path) {
  return std::filesystem::last_write_time(path);
}

class ProgramStartTest : public StartupTest {
 protected:
  // Settings on disk as an earlier run left them, dated well in the past so that any
  // rewrite would show in the modification time.
  std::string WriteExistingSettings() {
    SystemSettings values = DefaultSettings();
    values.ProgramTitle = "PINE VALLEY";
    settings::WriteSettingsFile(run.machine.real_files, values);
    std::filesystem::last_write_time(folder.PathOf("ITEM.003"), kLongAgo);
    return folder.Read("ITEM.003");
  }
};

TEST_F(ProgramStartTest, WithoutSettingsTheFirstRunWindowShowsWithoutTheClock) {
  Run("x{Enter}");
  ASSERT_TRUE(run.ended_by_script);
  EXPECT_TRUE(CellsAre(screen(), 12, 26, "\xC9" + std::string(26, '\xCD') + "\xBB", 0, 7));
  EXPECT_TRUE(CellsAre(screen(), 13, 26, "\xBA", 0, 7));
  EXPECT_TRUE(CellsAre(screen(), 13, 28, " Press <C> to continue! ", 15, 0));
  EXPECT_TRUE(CellsAre(screen(), 14, 26, "\xC8", 0, 7));
  EXPECT_TRUE(CellsAre(screen(), 13, 54, "\xDB\xDB", 0, 0));  // the shadow
  // Neither date nor time: row 2 stays black from end to end.
  EXPECT_TRUE(CellsAre(screen(), 2, 1, std::string(80, ' '), 0, 0));
  EXPECT_TRUE(run.program.kit.ClockHidden);
  EXPECT_FALSE(run.program.SettingsLoaded);
}

TEST_F(ProgramStartTest, EscOrQAtTheFirstRunWindowEndsWithNothingWritten) {
  for (const std::string key : {"Q", "q", "{Esc}"}) {
    StartupSession session(folder.path());
    EXPECT_EQ(session.Run("x{Enter}" + key), 0) << key;
    EXPECT_TRUE(session.machine.keys.script_done()) << key;
    EXPECT_FALSE(folder.Exists("ITEM.003")) << key;
  }
}

TEST_F(ProgramStartTest, SettingsPresentShowTheSuiteMenuAtOnceWithTheClock) {
  WriteExistingSettings();
  Run("");
  ASSERT_TRUE(run.ended_by_script);
  EXPECT_TRUE(run.ShowsSuiteMenu());
  EXPECT_TRUE(run.program.SettingsLoaded);
  EXPECT_TRUE(CellsAre(screen(), 2, 3, " 12/22/26 ", 9, 0));
  EXPECT_TRUE(CellsAre(screen(), 2, 67, " 09:30:00 ", 9, 0));
  // The values of an existing file are never read into the program.
  EXPECT_EQ(run.program.Settings, SystemSettings{});
}

TEST_F(ProgramStartTest, ExistingSettingsAreNeverRewritten) {
  const std::string before = WriteExistingSettings();
  struct Exit {
    std::string keys;
    std::optional<int> exit_code;
    std::string started;
  };
  for (const Exit& exit : {Exit{"{F2}", 0, ""}, Exit{"x {F10}{F2}", 0, ""}, Exit{"P", std::nullopt, "MODP"},
                           Exit{"c", std::nullopt, "MODC"}}) {
    StartupSession session(folder.path());
    EXPECT_EQ(session.Run(exit.keys), exit.exit_code) << exit.keys;
    EXPECT_EQ(session.started_program, exit.started) << exit.keys;
    EXPECT_EQ(folder.Read("ITEM.003"), before) << exit.keys;
    EXPECT_TRUE(ModificationTime(folder.PathOf("ITEM.003")) == kLongAgo) << exit.keys;
  }
}

TEST_F(ProgramStartTest, APresenceTestDecidesBetweenFirstRunAndSuiteMenu) {
  struct Case {
    std::string content;
    bool present;
  };
  const std::string later_item_only = "\"\",\"\",\"x\"" + EmptyItemsLine().substr(5);
  for (const Case& file :
       {Case{"", false}, Case{"\r\n", false}, Case{EmptyItemsLine(), false}, Case{later_item_only, true}}) {
    folder.Write("ITEM.003", file.content);
    StartupSession session(folder.path());
    session.Run("");
    ASSERT_TRUE(session.ended_by_script);
    EXPECT_EQ(session.ShowsSuiteMenu(), file.present) << file.content;
    EXPECT_EQ(session.ShowsFirstRunWindow(), !file.present) << file.content;
    EXPECT_EQ(session.program.SettingsLoaded, file.present) << file.content;
  }
}

TEST_F(ProgramStartTest, AnEmptyFileIsSetUpAndWrittenOverOnTheWayOut) {
  folder.Write("ITEM.003", "");
  Run("C" + DialogueScript() + "C");
  EXPECT_EQ(run.started_program, "MODC");
  EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings()));
}

TEST_F(ProgramStartTest, ReturnKeysInTheDialogueShowTheSuiteMenuAndWriteNothing) {
  for (const std::string key : {"{F10}", "{C-Break}", "{C-A-Ins}", "{C-A-Del}"}) {
    StartupSession session(folder.path());
    session.Run("C{Enter}{Enter}" + key);
    ASSERT_TRUE(session.ended_by_script) << key;
    EXPECT_TRUE(session.ShowsSuiteMenu()) << key;
    EXPECT_FALSE(folder.Exists("ITEM.003")) << key;
    // The key was consumed: the title step saw nothing of it.
    EXPECT_EQ(session.program.Settings, SettingsUpToTheTitleStep()) << key;
  }
}

TEST_F(ProgramStartTest, ReturnKeysAtTheFirstRunWindowShowTheSuiteMenu) {
  for (const std::string key : {"{F10}", "{C-Break}", "{C-A-Ins}", "{C-A-Del}"}) {
    StartupSession session(folder.path());
    session.Run(key);
    ASSERT_TRUE(session.ended_by_script) << key;
    EXPECT_TRUE(session.ShowsSuiteMenu()) << key;
    EXPECT_FALSE(folder.Exists("ITEM.003")) << key;
  }
}

TEST_F(ProgramStartTest, WhatWasEnteredBeforeAReturnKeyIsWrittenOnALaterExit) {
  Run("C{Enter}{Enter}{C-A-Del}C");
  EXPECT_EQ(run.started_program, "MODC");
  EXPECT_EQ(WrittenSettings(), SettingsUpToTheTitleStep());
}

TEST_F(ProgramStartTest, F2InTheDialogueWritesWhatWasEnteredAndEnds) {
  EXPECT_EQ(Run("C{Enter}{Enter}{F2}"), 0);
  EXPECT_EQ(WrittenSettings(), SettingsUpToTheTitleStep());
  // The one-character items not yet asked for are stored as empty items.
  const std::string line = folder.Read("ITEM.003");
  EXPECT_EQ(line.substr(0, 22), "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"");
}

// A setup left before its review (F2 at the first-run window, F10 and then C in the
// dialogue) writes what it has, as every exit does, but such a file counts as no
// settings: the next start runs the setup again, and its accepted review replaces it.
TEST_F(ProgramStartTest, AFileOfAnUnfinishedSetupBringsTheSetupBackAndIsReplaced) {
  struct Case {
    std::string keys;
    SystemSettings written;
  };
  for (const Case& exit : {Case{"{F2}", SystemSettings{}}, Case{"C{Enter}{Enter}{F10}C", SettingsUpToTheTitleStep()},
                           Case{"C{Enter}{Enter}{F2}", SettingsUpToTheTitleStep()}}) {
    std::remove(folder.PathOf("ITEM.003").c_str());
    StartupSession first(folder.path());
    first.Run(exit.keys);
    ASSERT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(exit.written)) << exit.keys;

    StartupSession next(folder.path());
    next.Run("");
    EXPECT_TRUE(next.ShowsFirstRunWindow()) << exit.keys;
    EXPECT_FALSE(next.program.SettingsLoaded) << exit.keys;

    StartupSession again(folder.path());
    again.Run("C" + DialogueScript());
    ASSERT_TRUE(again.ended_by_script) << exit.keys;
    EXPECT_TRUE(again.ShowsSuiteMenu()) << exit.keys;
    EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings())) << exit.keys;
  }
}

TEST_F(ProgramStartTest, TheErrorTrapResumesOnFiftyThreeAndFiftyEightAndEndsOnTheRest) {
  struct Case {
    int number;
    bool first_run;
    bool suite_menu;
  };
  for (const Case& failure : {Case{53, true, false}, Case{58, false, true}, Case{61, false, false},
                              Case{70, false, false}, Case{5, false, false}}) {
    StartupSession session(folder.path());
    session.machine.files.FailOperation(1, failure.number);  // the presence test's read
    const bool handled = failure.first_run || failure.suite_menu;
    const auto end = session.RunToEnd("");
    if (end.how == platform::headless::Ending::kFailure) {
      EXPECT_FALSE(handled) << "ended on failure " << failure.number;
      EXPECT_EQ(end.failure_number, failure.number);
    } else {
      EXPECT_TRUE(handled) << "went on after failure " << failure.number;
    }
    EXPECT_EQ(session.ShowsFirstRunWindow(), failure.first_run) << failure.number;
    EXPECT_EQ(session.ShowsSuiteMenu(), failure.suite_menu) << failure.number;
  }
}

// The accepted review writes the file at once: a program that goes away at the suite
// menu (a closed window, a hang-up; here the end of the script) loses nothing. The
// exits write the same settings again.
TEST_F(ProgramStartTest, TheAcceptedReviewWritesTheSettingsAtOnce) {
  Run("C" + DialogueScript());
  ASSERT_TRUE(run.ended_by_script);
  ASSERT_TRUE(run.ShowsSuiteMenu());
  EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings()));
  for (const std::string exit : {"{F2}", "P", "M", "C"}) {
    std::remove(folder.PathOf("ITEM.003").c_str());
    StartupSession session(folder.path());
    session.Run("C" + DialogueScript() + exit);
    EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings())) << exit;
  }
}

// The settings are on disk before the second that follows the review's Y: a hang-up,
// Ctrl+C or a return key inside that second loses none of the answers.
TEST_F(ProgramStartTest, TheSettingsAreWrittenBeforeThePauseAfterTheReview) {
  using platform::headless::Ending;
  const struct {
    const char* inside_the_second;
    Ending how;
  } cases[] = {
      {"{Wait 0.5}{Signal HUP}", Ending::kStopped},          {"{Wait 0.5}{Signal INT}", Ending::kStopped},
      {"{Wait 0.5}{Signal TERM}", Ending::kStopped},         {"{Wait 0.5}{During}{F10}", Ending::kScriptEnded},
      {"{Wait 0.5}{During}{C-Break}", Ending::kScriptEnded},
  };
  for (const auto& c : cases) {
    std::remove(folder.PathOf("ITEM.003").c_str());
    StartupSession session(folder.path());
    const auto end = session.RunToEnd("C" + DialogueScript() + c.inside_the_second);
    EXPECT_EQ(end.how, c.how) << c.inside_the_second << ": " << platform::headless::Describe(end);
    ASSERT_TRUE(folder.Exists("ITEM.003")) << c.inside_the_second;
    EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings())) << c.inside_the_second;
  }
}

// The write at the review leaves the screen alone: the suite menu that follows stands
// on the black that the review cleared to, beyond its 78 columns and below row 23 too.
TEST_F(ProgramStartTest, TheSuiteMenuAfterTheReviewHasNothingOfTheReviewsColours) {
  Run("C" + DialogueScript());
  ASSERT_TRUE(run.ended_by_script);
  ASSERT_TRUE(run.ShowsSuiteMenu());
  const pc::Cell black{' ', 0, 0};
  for (int row = 1; row <= pc::kScreenRows; ++row) {
    for (int column = 79; column <= pc::kScreenColumns; ++column) {
      EXPECT_EQ(screen().At(row, column), black) << "row " << row << ", column " << column;
    }
  }
  for (int row = 24; row <= pc::kScreenRows; ++row) {
    for (int column = 1; column <= pc::kScreenColumns; ++column) {
      EXPECT_EQ(screen().At(row, column), black) << "row " << row << ", column " << column;
    }
  }
  // The exits clear the screen still, after their write.
  StartupSession left(folder.path());
  std::remove(folder.PathOf("ITEM.003").c_str());
  ASSERT_EQ(left.Run("C" + DialogueScript() + "{F2}"), 0);
  for (int row = 1; row <= pc::kScreenRows; ++row) {
    EXPECT_EQ(left.Text(row, 1, pc::kScreenColumns), std::string(pc::kScreenColumns, ' ')) << row;
  }
}

// A write of the accepted settings that fails (a full disk) is shown in the error box,
// after which the review comes back with every answer kept; accepting again once the
// disk has room writes them. F2 still ends the program, writing on its way out.
TEST_F(ProgramStartTest, AFailedWriteAtTheReviewShowsTheErrorAndTheReviewAgain) {
  StartupSession clean(folder.path());
  clean.Run("C" + DialogueScript());
  ASSERT_TRUE(clean.ended_by_script);
  const int write = clean.machine.files.operations();  // the review's write is the last
  std::remove(folder.PathOf("ITEM.003").c_str());

  const std::string box_line = " System/program has detected error #:  61";
  struct Case {
    std::string after_the_box;
    std::optional<int> exit_code;
    std::string started;
  };
  for (const Case& next : {Case{"Y"
                                "C",
                                std::nullopt, "MODC"},
                           Case{"{F2}", 0, ""}}) {
    std::remove(folder.PathOf("ITEM.003").c_str());
    StartupSession session(folder.path());
    session.machine.files.FailOperation(write, pc::error::kDiskFull);
    EXPECT_EQ(session.Run("C" + DialogueScript() + "{Enter}" + next.after_the_box), next.exit_code)
        << next.after_the_box;
    EXPECT_TRUE(session.shown.Showed(10, 19, box_line, 15, 0)) << next.after_the_box;
    EXPECT_EQ(session.started_program, next.started) << next.after_the_box;
    EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings())) << next.after_the_box;
  }
  // The review came back over the box, with the answers of the first pass.
  std::remove(folder.PathOf("ITEM.003").c_str());
  StartupSession shown(folder.path());
  shown.machine.files.FailOperation(write, pc::error::kDiskFull);
  shown.Run("C" + DialogueScript() + "{Enter}");
  ASSERT_TRUE(shown.ended_by_script);
  EXPECT_FALSE(folder.Exists("ITEM.003"));
  EXPECT_TRUE(CellsAre(shown.screen(), 19, 14, " Is the above displayed information correct ? ", 12, 1));
  EXPECT_TRUE(CellsAre(shown.screen(), 7, 8, " Default Golf Association:  USGA", 10, 1));
  EXPECT_TRUE(CellsAre(shown.screen(), 14, 8, " Manager Access Key:        <Ctrl> + <Alt> + K", 10, 1));
}

// A folder where the settings cannot be written is found at the first-run window,
// before a single question: a window names it, and C leads nowhere until it can be
// written (rights given meanwhile are seen at the next C).
TEST_F(ProgramStartTest, AFolderThatCannotBeWrittenIsNamedAtTheFirstRunWindow) {
  // The path as the machine writes it (with backslashes on Windows).
  const std::string path = std::filesystem::path(folder.path()).make_preferred().string();
  const std::string line = startup::NotWritableLine(path);
  ASSERT_EQ(line, " This folder is not writable: " + path + " ");
  const int column = 4 + (73 - static_cast<int>(line.size())) / 2;
  run.machine.files.FailOperation(2, pc::error::kPermissionDenied);  // after the presence test
  Run("");
  ASSERT_TRUE(run.ended_by_script);
  EXPECT_TRUE(CellsAre(screen(), 18, column, line, 15, 4));
  EXPECT_TRUE(CellsAre(screen(), 17, 3, "\xC9", 14, 4));
  EXPECT_TRUE(CellsAre(screen(), 19, 77, "\xBC", 14, 4));
  EXPECT_TRUE(run.ShowsFirstRunWindow());

  // Once the folder can be written, C leads into the setup.
  StartupSession later(folder.path());
  later.machine.files.FailOperation(2, pc::error::kPermissionDenied);
  later.Run("C");
  EXPECT_TRUE(later.shown.Showed(18, column, line, 15, 4));
  EXPECT_TRUE(CellsAre(later.screen(), 3, 7, " Use Numeric Keys To Select Graphic Device ", 10, 6))
      << "the display step";
}

// A path too long for the window keeps its end, where the folder's own name is.
TEST(NotWritableLineTest, ALongPathKeepsItsEnd) {
  struct Case {
    std::string folder;
    std::string line;
  };
  const std::string deep = "/srv/" + std::string(60, 'd') + "/club";
  const std::vector<Case> cases = {
      {"/srv/club", " This folder is not writable: /srv/club "},
      {std::string(42, 'p'), " This folder is not writable: " + std::string(42, 'p') + " "},
      {std::string(43, 'p'), " This folder is not writable: ..." + std::string(39, 'p') + " "},
      {deep, " This folder is not writable: ..." + deep.substr(deep.size() - 39) + " "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startup::NotWritableLine(c.folder), c.line) << c.folder;
    EXPECT_LE(startup::NotWritableLine(c.folder).size(), 73u) << c.folder;
  }
}

// Temporary files of a write stopped before its rename hold the manager key; the
// next start of either program removes them.
TEST_F(ProgramStartTest, LeftoversOfAStoppedWriteAreRemovedAtStart) {
  folder.Write("ITEM.003.~4242.0", "key");
  folder.Write("ITEM.003.~4242.1", "key");
  Run("");
  EXPECT_FALSE(folder.Exists("ITEM.003.~4242.0"));
  EXPECT_FALSE(folder.Exists("ITEM.003.~4242.1"));
}

}  // namespace
}  // namespace startup_test
