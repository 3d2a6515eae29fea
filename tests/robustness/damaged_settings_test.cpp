// Damaged settings files: the course program's start reports a numbered failure
// through its error trap and goes on with empty settings, or reads the values; the
// start-up program's presence test finds settings or none. Never a crash, and neither
// program changes the file.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "course/listing_lines.h"
#include "startup/settings/settings_codec.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace robustness_test {
namespace {

std::string ClubLine() { return settings::EncodeSettings(ClubSettings()); }

std::string Repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

settings::SystemSettings WithTitle(std::string title) {
  settings::SystemSettings values = ClubSettings();
  values.ProgramTitle = std::move(title);
  return values;
}

struct DamagedSettings {
  const char* name;
  std::string content;
  std::optional<int> course_failure;               // what the course program reports
  std::optional<settings::SystemSettings> values;  // else what it reads
  bool present;                                    // what the start-up program finds
};

void PrintTo(const DamagedSettings& file, std::ostream* out) { *out << file.name; }

std::vector<DamagedSettings> Table() {
  std::string nul_in_title = ClubLine();
  nul_in_title.insert(1, 1, '\0');
  settings::SystemSettings nul_read = ClubSettings();
  // The stored byte 0 unscrambles to the byte the title's shift takes it to.
  nul_read.ProgramTitle.insert(0, 1, static_cast<char>((0 - settings::ItemShift[0]) & 0xFF));
  const std::string long_title(1 << 20, 'A');
  settings::SystemSettings unfinished = ClubSettings();
  unfinished.AccessKeyLetter.clear();
  return {
      {"UnterminatedQuote", "\"The TEEWISE", 62, std::nullopt, true},
      {"TenThousandItems", Repeated("\"A\",", 9999) + "\"A\"\r\n", 62, std::nullopt, true},
      // Longer than any settings file: damaged at once, whatever it holds.
      {"TenThousandAndThirteenItems", Repeated(ClubLine(), 589), 62, std::nullopt, true},
      {"NulByteInTheTitle", nul_in_title, std::nullopt, nul_read, true},
      {"NulByteAlone", std::string(1, '\0'), 62, std::nullopt, true},
      {"OneMebibyteOfOneLine", std::string(1 << 20, 'x'), 62, std::nullopt, true},
      {"OneMebibyteTitle", settings::EncodeSettings(WithTitle(long_title)), 62, std::nullopt, true},
      {"LineEndsOnly", "\r\n\r\n  \r\n", std::nullopt, settings::SystemSettings{}, false},
      {"BlankLinesAfterTheLine", ClubLine() + "\r\n\r\n", std::nullopt, ClubSettings(), true},
      {"EndOfFileByteAfterTheLine", ClubLine() + "\x1a", std::nullopt, ClubSettings(), true},
      {"UnfinishedSetup", settings::EncodeSettings(unfinished), std::nullopt, unfinished, false},
      {"Empty", "", std::nullopt, settings::SystemSettings{}, false},
  };
}

class DamagedSettingsFile : public ::testing::TestWithParam<DamagedSettings> {
 protected:
  DamagedSettingsFile() {
    folder.Write("ITEM.003", GetParam().content);
    folder.Write("ITEM.002", "");
    before = FilesIn(folder.path());
  }
  test_support::TempFolder folder;
  FolderFiles before;
};

TEST_P(DamagedSettingsFile, CourseProgramStartReportsTheNumberOrReadsTheValues) {
  const DamagedSettings& file = GetParam();
  {
    CourseRun run(folder.path());
    ASSERT_EQ(run.Run(""), End::kScriptEnded);
    EXPECT_EQ(run.FlashNumber(), file.course_failure) << run.Row(10);
    if (file.values) {
      EXPECT_TRUE(run.ShowsMainMenu()) << run.Row(2);
      EXPECT_TRUE(run.program.Settings == *file.values) << run.program.Settings.ProgramTitle.size();
    }
  }
  if (file.course_failure) {
    // A key leaves the report for the main menu, with no settings at all.
    CourseRun run(folder.path());
    ASSERT_EQ(run.Run("x"), End::kScriptEnded);
    EXPECT_TRUE(run.ShowsMainMenu()) << run.Row(2);
    EXPECT_TRUE(run.program.Settings == settings::SystemSettings{});
  }
  EXPECT_TRUE(SameFiles(FilesIn(folder.path()), before));
}

TEST_P(DamagedSettingsFile, ListingHeadsWithWhatWasRead) {
  const DamagedSettings& file = GetParam();
  folder.Write("ITEM.002", RecordBytes(Course("1", "ONLY COURSE")));
  before = FilesIn(folder.path());
  CourseRun run(folder.path());
  ASSERT_EQ(run.Run(file.course_failure ? "xCPE" : "CPE"), End::kScriptEnded);
  EXPECT_TRUE(run.ShowsMainMenu()) << run.Row(2);
  const settings::SystemSettings read = file.values.value_or(settings::SystemSettings{});
  const std::string head = course::ModeCodes('E') + course::HeadingLine(read.ProgramTitle, read.HomeLocation);
  EXPECT_TRUE(run.machine.printer.bytes.substr(0, head.size()) == head);
  EXPECT_TRUE(SameFiles(FilesIn(folder.path()), before));
}

TEST_P(DamagedSettingsFile, StartupPresenceTestFindsSettingsOrNone) {
  StartupRun run(folder.path());
  ASSERT_EQ(run.Run(""), End::kScriptEnded);
  EXPECT_EQ(run.ShowsSuiteMenu(), GetParam().present) << run.Row(10);
  EXPECT_EQ(run.ShowsFirstRunWindow(), !GetParam().present) << run.Row(13);
  EXPECT_TRUE(SameFiles(FilesIn(folder.path()), before));
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSettingsFile, ::testing::ValuesIn(Table()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace robustness_test
