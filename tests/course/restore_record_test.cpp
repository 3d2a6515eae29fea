// The record of a restore under way reads back as it was written, and a record cut
// short anywhere, or with any byte changed, reads as none, so that a record a power cut
// tore is never taken for a restore to complete.

#include "course/restore_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/native_files.h"
#include "tests/support/temp_folder.h"

namespace course {
namespace {

const std::vector<RestorePlan> kPlans = {
    {"", "", {{"ITEM.002", "ITEM.002.~restore.0", "ITEM.002.~restore.1"}}},
    {"TEEWISE-2026-12-23-180509.tar.gz.part",
     "TEEWISE-2026-12-23-180509.tar.gz",
     {{"ITEM.002", "ITEM.002.~restore.0", "ITEM.002.~restore.1"},
      {"ITEM.003", "ITEM.003.~restore.2", "ITEM.003.~restore.3"},
      {"ITEM.021", "", "ITEM.021.~restore.0"}}},
};

TEST(RestoreRecord, ReadsBackAsWritten) {
  for (const auto& plan : kPlans) {
    const auto read = RestorePlanOf(RestoreRecordBytes(plan));
    ASSERT_TRUE(read.has_value()) << RestoreRecordBytes(plan);
    EXPECT_EQ(*read, plan);
  }
  EXPECT_EQ(RestoreRecordBytes(kPlans[0]),
            "TEEWISE restore 1\nkept - -\nswap ITEM.002 ITEM.002.~restore.0 ITEM.002.~restore.1\nsum " +
                RestoreRecordBytes(kPlans[0]).substr(85, 16) + "\n");
}

TEST(RestoreRecord, CutShortOrChangedAnywhereReadsAsNone) {
  const std::string bytes = RestoreRecordBytes(kPlans[1]);
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(RestorePlanOf(bytes.substr(0, length))) << length;
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    EXPECT_FALSE(RestorePlanOf(changed)) << at;
  }
  EXPECT_FALSE(RestorePlanOf(std::string(bytes.size(), '\0')));
}

// A restore cut short in its swaps, settled by the next start: completed while every
// file of the backup is at hand, taken back when one is gone, a record not written
// whole removed with nothing swapped. A file another program made under a club's name
// since the folder's own stepped aside goes as the folder's own would.
using Files = std::vector<std::pair<std::string, std::string>>;

// The files of a folder by name, but the lock's.
Files FilesIn(const test_support::TempFolder& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name != platform::kFolderLockFileName) files.emplace_back(name, folder.Read(name));
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct Stage {
  const char* name;
  Files before;  // the record aside
  bool whole;
  RestoreSettled settled;
  Files after;
};

void PrintTo(const Stage& stage, std::ostream* out) { *out << stage.name; }

const RestorePlan kTwoFiles = {"",
                               "",
                               {{"ITEM.002", "ITEM.002.~restore.0", "ITEM.002.~restore.1"},
                                {"ITEM.003", "ITEM.003.~restore.0", "ITEM.003.~restore.1"},
                                {"ITEM.021", "", "ITEM.021.~restore.0"}}};

class StoppedRestore : public ::testing::TestWithParam<Stage> {};

TEST_P(StoppedRestore, IsSettledAtTheNextStart) {
  test_support::TempFolder folder;
  for (const auto& [name, bytes] : GetParam().before) folder.Write(name, bytes);
  const std::string record = RestoreRecordBytes(kTwoFiles);
  folder.Write(kRestoreRecordFileName, GetParam().whole ? record : record.substr(0, 40));
  const auto files = platform::OpenNativeFiles(folder.path());
  EXPECT_EQ(RecoverInterruptedRestore(*files), GetParam().settled);
  EXPECT_EQ(FilesIn(folder), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StoppedRestore,
    ::testing::Values(Stage{"BeforeTheSwaps",
                            {{"ITEM.002", "old courses"},
                             {"ITEM.002.~restore.0", "new courses"},
                             {"ITEM.003", "old settings"},
                             {"ITEM.003.~restore.0", "new settings"},
                             {"ITEM.021", "journal"}},
                            true,
                            RestoreSettled::kCompleted,
                            {{"ITEM.002", "new courses"}, {"ITEM.003", "new settings"}}},
                      Stage{"HalfwayWithASettingsFileMadeSince",
                            {{"ITEM.002", "new courses"},
                             {"ITEM.002.~restore.1", "old courses"},
                             {"ITEM.003", "made since"},
                             {"ITEM.003.~restore.0", "new settings"},
                             {"ITEM.003.~restore.1", "old settings"},
                             {"ITEM.021", "journal"}},
                            true,
                            RestoreSettled::kCompleted,
                            {{"ITEM.002", "new courses"}, {"ITEM.003", "new settings"}}},
                      Stage{"ACopyOfTheBackupGone",
                            {{"ITEM.002.~restore.1", "old courses"},
                             {"ITEM.003", "made since"},
                             {"ITEM.003.~restore.0", "new settings"},
                             {"ITEM.003.~restore.1", "old settings"},
                             {"ITEM.021.~restore.0", "journal"}},
                            true,
                            RestoreSettled::kTakenBack,
                            {{"ITEM.002", "old courses"}, {"ITEM.003", "old settings"}, {"ITEM.021", "journal"}}},
                      Stage{"RecordNotWhole",
                            {{"ITEM.002", "old courses"}, {"ITEM.002.~restore.0", "new courses"}},
                            false,
                            RestoreSettled::kUnfinishedRecord,
                            {{"ITEM.002", "old courses"}, {"ITEM.002.~restore.0", "new courses"}}}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace course
