// The settings file "ITEM.003" on a real folder: the bytes written, the file's mode,
// reading, and the presence test.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "native_files.h"
#include "startup/settings/settings.h"
#include "tests/settings/settings_test_support.h"
#include "tests/support/temp_folder.h"

namespace settings_test {
namespace {

using settings::SystemSettings;

// Sets the process's umask for one test and puts the old one back.
class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : old_(umask(mask)) {}
  ~UmaskGuard() { umask(old_); }
  UmaskGuard(const UmaskGuard&) = delete;
  UmaskGuard& operator=(const UmaskGuard&) = delete;

 private:
  mode_t old_;
};

class SettingsFileTest : public ::testing::Test {
 protected:
  unsigned ModeOf(const std::string& name) const {
    struct stat status {};
    EXPECT_EQ(stat(folder.PathOf(name).c_str(), &status), 0);
    return status.st_mode & 07777;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  // The failure number that `action` raises, or 0.
  template <typename Action>
  static int FailureOf(Action action) {
    try {
      action();
      return 0;
    } catch (const platform::Failure& failure) {
      return failure.number();
    }
  }

  test_support::TempFolder folder;
  platform::NativeFileSystem files{folder.path()};
};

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
  EXPECT_EQ(FailureOf([&] { settings::WriteSettingsFile(files, s); }), platform::error::kIllegalFunctionCall);
  EXPECT_EQ(folder.Read("ITEM.003"), "old");
}

TEST_F(SettingsFileTest, MissingFileIsFailure53) {
  EXPECT_EQ(FailureOf([&] { settings::ReadSettings(files); }), platform::error::kFileNotFound);
  EXPECT_EQ(FailureOf([&] { settings::SettingsPresent(files); }), platform::error::kFileNotFound);
}

TEST_F(SettingsFileTest, ZeroLengthFileReadsAsEmptySettings) {
  folder.Write("ITEM.003", "");
  EXPECT_EQ(settings::ReadSettings(files), SystemSettings{});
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
    EXPECT_EQ(FailureOf([&] { s = settings::ReadSettings(files); }), platform::error::kInputPastEnd);
    EXPECT_EQ(s, SystemSettings{});
  }
}

TEST_F(SettingsFileTest, PresenceTestReadsItemsUntilOneIsNotEmpty) {
  std::string empty_items = "\"\"";
  for (int i = 1; i < 17; ++i) empty_items += ",\"\"";
  empty_items += "\r\n";
  std::string late = "\"\",\"\",\"\",\"\",";
  late += KnownLine().substr(KnownLine().find("\"\xB2\""));  // items 5 to 17
  struct Case {
    const char* name;
    std::string content;
    bool present;
  };
  const std::vector<Case> cases = {
      {"zero length", "", false},
      {"17 empty items", empty_items, false},
      {"first items empty, a later one not", late, true},
      {"a complete line", KnownLine(), true},
  };
  for (const Case& c : cases) {
    folder.Write("ITEM.003", c.content);
    EXPECT_EQ(settings::SettingsPresent(files), c.present) << c.name;
  }
}

}  // namespace
}  // namespace settings_test
