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

TEST_F(ProgramStartTest, F2AtTheFirstRunWindowWritesTheEmptySettings) {
  EXPECT_EQ(Run("{F2}"), 0);
  EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(SystemSettings{}));
  // The flags are stored even when nothing was entered, so the file counts as settings
  // from now on: only removing it brings the setup back.
  StartupSession next(folder.path());
  next.Run("");
  EXPECT_TRUE(next.ShowsSuiteMenu());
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
    try {
      session.Run("");
      EXPECT_TRUE(handled) << "went on after failure " << failure.number;
    } catch (const platform::Failure& fatal) {
      EXPECT_FALSE(handled) << "ended on failure " << failure.number;
      EXPECT_EQ(fatal.number(), failure.number);
    }
    EXPECT_EQ(session.ShowsFirstRunWindow(), failure.first_run) << failure.number;
    EXPECT_EQ(session.ShowsSuiteMenu(), failure.suite_menu) << failure.number;
  }
}

TEST_F(ProgramStartTest, AFailedWriteOfTheSettingsIsFatal) {
  const std::string script = "C" + DialogueScript() + "C";
  // The write is the last file operation before the course program is started.
  StartupSession clean(folder.path());
  clean.Run(script);
  ASSERT_EQ(clean.started_program, "MODC");
  const int write = clean.machine.files.operations();
  std::remove(folder.PathOf("ITEM.003").c_str());

  run.machine.files.FailOperation(write, platform::error::kDiskFull);
  try {
    Run(script);
    FAIL() << "the program went on after a failed write";
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.number(), platform::error::kDiskFull);
  }
  EXPECT_FALSE(folder.Exists("ITEM.003"));
  EXPECT_TRUE(run.machine.launcher.started.empty());
}

}  // namespace
}  // namespace startup_test
