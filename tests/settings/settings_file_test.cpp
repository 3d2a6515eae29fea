// The settings file "ITEM.003" on a real folder: the bytes written, the file's mode,
// reading, and the presence test.

#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/native_files.h"
#include "settings/settings.h"
#include "tests/settings/settings_file_fixture.h"
#include "tests/settings/settings_test_support.h"
#include "tests/support/temp_folder.h"

namespace settings_test {
namespace {

using settings::SystemSettings;

TEST_F(SettingsFileTest, WritesTheKnownLineAndReadsItBack) {
  settings::WriteSettingsFile(files, KnownSettings());
  EXPECT_EQ(folder.Read("ITEM.003"), KnownLine());
  EXPECT_EQ(settings::ReadSettings(files), KnownSettings());
  EXPECT_EQ(Names(), std::set<std::string>{"ITEM.003"}) << "no temporary file is left behind";
}

TEST_F(SettingsFileTest, CompleteRecordRoundTripsThroughTheFile) {
  settings::WriteSettingsFile(files, CompleteSettings());
  const std::vector<std::string> items = LineItems(folder.Read("ITEM.003"));
  EXPECT_EQ(items.size(), 17u);
  EXPECT_EQ(settings::ReadSettings(files), CompleteSettings());
}

TEST_F(SettingsFileTest, EmptyNoticeIsWrittenAsEmptyItem) {
  SystemSettings s = KnownSettings();
  s.GolferNotice.clear();
  settings::WriteSettingsFile(files, s);
  const std::string expected = KnownLine().substr(0, KnownLine().rfind(",\"") + 1) + "\"\"\r\n";
  EXPECT_EQ(folder.Read("ITEM.003"), expected);
  EXPECT_EQ(LineItems(expected).size(), 17u);
  EXPECT_EQ(settings::ReadSettings(files), s);
}

// The umask narrows the file's 0660 further, and never widens it.
TEST_F(SettingsFileTest, FileIsNeverReadableByOthers) {
  if (!platform::kNativeFilesKeepModes) GTEST_SKIP() << "the files of this machine have no modes";
  struct Case {
    mode_t mask;
    unsigned mode;
  };
  for (const Case& c : {Case{022, 0640}, Case{002, 0660}, Case{077, 0600}, Case{0, 0660}}) {
    UmaskGuard guard(c.mask);
    settings::WriteSettingsFile(files, KnownSettings());
    EXPECT_EQ(ModeOf("ITEM.003"), c.mode) << std::oct << "umask " << c.mask;
  }
}

// A first run finds an empty "ITEM.003" (or one emptied of its settings) and replaces
// it whole, with the settings file's own mode whatever the old file had.
TEST_F(SettingsFileTest, ReplacesAnExistingFileWhole) {
  UmaskGuard guard(022);
  for (const std::string& old_content : {std::string(), KnownLine() + KnownLine() + "more"}) {
    folder.Write("ITEM.003", old_content);
    ASSERT_EQ(chmod(folder.PathOf("ITEM.003").c_str(), 0644), 0);
    settings::WriteSettingsFile(files, KnownSettings());
    EXPECT_EQ(folder.Read("ITEM.003"), KnownLine());
    if (platform::kNativeFilesKeepModes) {
      EXPECT_EQ(ModeOf("ITEM.003"), 0640u);
    }
    EXPECT_EQ(Names(), std::set<std::string>{"ITEM.003"});
  }
}

TEST_F(SettingsFileTest, UnstorableNumberLeavesTheFileAlone) {
  folder.Write("ITEM.003", "old");
  SystemSettings s = KnownSettings();
  s.CgaColorFlag = 200;
  EXPECT_EQ(FailureOf([&] { settings::WriteSettingsFile(files, s); }), pc::error::kIllegalFunctionCall);
  EXPECT_EQ(folder.Read("ITEM.003"), "old");
}

TEST_F(SettingsFileTest, MissingFileIsFailure53) {
  EXPECT_EQ(FailureOf([&] { settings::ReadSettings(files); }), pc::error::kFileNotFound);
  EXPECT_EQ(FailureOf([&] { settings::SettingsPresent(files); }), pc::error::kFileNotFound);
}

TEST_F(SettingsFileTest, ZeroLengthFileReadsAsEmptySettings) {
  folder.Write("ITEM.003", "");
  EXPECT_EQ(settings::ReadSettings(files), SystemSettings{});
}

// A stray quote, or empty items cut by a line end, is no settings: to the course
// program as a missing file.
TEST_F(SettingsFileTest, AFileOfEmptyItemsIsFailure53) {
  for (const std::string content : {"\"\r\n", "\"\",\"\",\"\r\n", "\"\",\r\n\"\r\n"}) {
    folder.Write("ITEM.003", content);
    SystemSettings s;
    EXPECT_EQ(FailureOf([&] { s = settings::ReadSettings(files); }), pc::error::kFileNotFound) << content;
    EXPECT_EQ(s, SystemSettings{});
    EXPECT_FALSE(settings::SettingsPresent(files)) << content;
  }
}

TEST_F(SettingsFileTest, SecondLineCounts) {
  SystemSettings second = CompleteSettings();
  second.HomeLocation = "Second Home";
  folder.Write("ITEM.003", KnownLine() + settings::EncodeSettings(second));
  EXPECT_EQ(settings::ReadSettings(files), second);
}

// After failure 62 nothing is unscrambled: the caller's settings stay as they were,
// empty at start, even when a complete line came first.
TEST_F(SettingsFileTest, ShortLineIsFailure62AndLeavesSettingsEmpty) {
  const std::string line = KnownLine();
  const std::string sixteen = line.substr(0, line.rfind(',')) + "\r\n";
  ASSERT_EQ(LineItems(sixteen).size(), 16u);
  for (const std::string& content : {sixteen, line + sixteen}) {
    folder.Write("ITEM.003", content);
    SystemSettings s;
    EXPECT_EQ(FailureOf([&] { s = settings::ReadSettings(files); }), pc::error::kInputPastEnd);
    EXPECT_EQ(s, SystemSettings{});
  }
}

// A setup left before its review leaves an item empty: such a file holds no settings,
// so that the next start runs the setup again. Damage still counts as settings.
TEST_F(SettingsFileTest, PresenceTestWantsTheSettingsOfAFinishedSetup) {
  std::string empty_items = "\"\"";
  for (int i = 1; i < 17; ++i) empty_items += ",\"\"";
  empty_items += "\r\n";
  std::string late = "\"\",\"\",\"\",\"\",";
  late += KnownLine().substr(KnownLine().find("\"\xB2\""));  // items 5 to 17
  SystemSettings before_the_access_key = KnownSettings();
  before_the_access_key.AccessKeyLetter.clear();
  before_the_access_key.VideoSystemName.clear();
  before_the_access_key.PrinterName.clear();
  SystemSettings no_display = SystemSettings{};
  no_display.AssociationAbbreviation = "USGA";
  const std::string sixteen = KnownLine().substr(0, KnownLine().rfind(',')) + "\r\n";
  struct Case {
    const char* name;
    std::string content;
    bool present;
  };
  const std::vector<Case> cases = {
      {"zero length", "", false},
      {"17 empty items", empty_items, false},
      {"first items empty, a later one not", late, false},
      {"no display choice", settings::EncodeSettings(no_display), false},
      {"left before the access key", settings::EncodeSettings(before_the_access_key), false},
      {"a complete line", KnownLine(), true},
      {"a complete line, a blank line and an end-of-file byte", KnownLine() + "\r\n\x1a", true},
      {"an unfinished line after a complete one", KnownLine() + settings::EncodeSettings(no_display), false},
      {"16 items", sixteen, true},
      {"longer than settings can be", KnownLine() + std::string(settings::kMostSettingsBytes, ' '), true},
  };
  for (const Case& c : cases) {
    folder.Write("ITEM.003", c.content);
    EXPECT_EQ(settings::SettingsPresent(files), c.present) << c.name;
  }
}

// Whatever fills the file past what settings can hold, it is damaged at once; only the
// bytes up to one past the limit are read (a sparse file stands for a huge one).
TEST_F(SettingsFileTest, AFileLongerThanSettingsCanBeIsFailure62) {
  const std::string line = KnownLine();
  const std::string padding(settings::kMostSettingsBytes - line.size(), '\n');
  folder.Write("ITEM.003", line + padding);
  EXPECT_EQ(settings::ReadSettings(files), KnownSettings()) << "a file just within the limit reads";
  folder.Write("ITEM.003", line + padding + "\n");
  EXPECT_EQ(FailureOf([&] { settings::ReadSettings(files); }), pc::error::kInputPastEnd);
  folder.Write("ITEM.003", line);
  std::filesystem::resize_file(folder.PathOf("ITEM.003"), std::uintmax_t{300} << 20);
  EXPECT_EQ(FailureOf([&] { settings::ReadSettings(files); }), pc::error::kInputPastEnd);
}

// The next start removes the temporary files a stopped write left behind (they hold
// the manager access key), and nothing else, whatever its name resembles.
TEST_F(SettingsFileTest, LeftoversOfAStoppedWriteAreRemovedAndNothingElse) {
  folder.Write("ITEM.003", "old");
  const std::vector<std::string> kept = {"ITEM.003.~12.x", "ITEM.003.~.0", "ITEM.003.~12.", "ITEM.002.~12.0",
                                         "ITEM.0030.~1.0", "ITEM.003~1.0", "XITEM.003.~1.0"};
  for (const std::string& name : kept) folder.Write(name, "k");
  folder.Write("ITEM.003.~4194304.17", "key");
  // Windows drops a name's last dot, so the names kept are those the folder shows.
  std::set<std::string> expected = Names();
  ASSERT_EQ(expected.size(), kept.size() + 2);
  ASSERT_EQ(expected.erase("ITEM.003.~4194304.17"), 1u);
  settings::RemoveWriterLeftovers(files);
  EXPECT_EQ(Names(), expected);
}

}  // namespace
}  // namespace settings_test
