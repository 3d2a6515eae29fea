// Damaged settings files: the course program's start reports a numbered failure
// through its error trap and goes on with empty settings, or reads the values; the
// start-up program's presence test finds settings or none. Never a crash, and neither
// program changes the file.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "course/listing_lines.h"
#include "settings/settings_codec.h"
#include "tests/robustness/damaged_fixtures.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace robustness_test {
namespace {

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

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSettingsFile, ::testing::ValuesIn(DamagedSettingsFiles()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace robustness_test
