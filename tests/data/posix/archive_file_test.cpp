// The backup's archive file beside other writers of the same folder: a second backup,
// in another process, while the first is being written leaves the first's temporary
// file alone, and both archives are whole; the clean-up before a backup removes only
// what stopped backups of its own kind left, by their temporary names.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/archive_file.h"
#include "platform/failure.h"
#include "tests/support/failure_number.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(BackupArchiveFile, ASecondBackupDuringTheFirstNeitherRemovesItsTemporaryNorStopsIt) {
  test_support::TempFolder store;
  const std::string first = "TEEWISE-2026-12-23-180509.tar.gz";
  const std::string second = "TEEWISE-2026-12-23-180510.tar.gz";
  int second_ended = -1;
  const auto failure = test_support::FailureNumberOf([&] {
    platform::WriteNewArchiveFile(store.path(), first, [&](const platform::ArchiveBytes& write) {
      write("the first part, ");
      second_ended = test_support::RunInChild([&] {
        platform::WriteNewArchiveFile(store.path(), second,
                                      [](const platform::ArchiveBytes& write_second) { write_second("the second"); });
        return 0;
      });
      write("then the rest");
    });
  });
  EXPECT_EQ(failure, std::nullopt);
  EXPECT_EQ(second_ended, 0);
  ASSERT_EQ(NamesIn(store.path()), (std::set<std::string>{first, second}));
  EXPECT_EQ(store.Read(first), "the first part, then the rest");
  EXPECT_EQ(store.Read(second), "the second");
}

// What a stopped backup left is known by its temporary name and the archive's ending;
// an archive of that ending, another kind's temporary file, one of a name ending
// otherwise, and a name that only looks like a temporary one are none of it.
TEST(BackupArchiveFile, TheCleanUpRemovesOnlyStoppedBackupsTemporariesOfItsOwnEnding) {
  test_support::TempFolder store;
  const std::set<std::string> leftovers = {"TEEWISE-2026-12-22-101010.tar.gz.~4242.0",
                                           "TEEWISE-2026-12-22-101010-2.tar.gz.~17.3"};
  const std::set<std::string> kept = {"TEEWISE-2026-12-22-101010.tar.gz",
                                      "TEEWISE-2026-12-22-101010.zip.~4242.0",
                                      "ITEM.003.~4242.0",
                                      "notes.gz.~4242.0",
                                      "TEEWISE-2026-12-22-101010.tar.gz.~4242",
                                      "TEEWISE-2026-12-22-101010.tar.gz.~x.0"};
  for (const std::string& name : leftovers) store.Write(name, "half an archive");
  for (const std::string& name : kept) store.Write(name, "not a stopped backup's");
  const std::string name = "TEEWISE-2026-12-23-180509.tar.gz";
  platform::WriteNewArchiveFile(store.path(), name, [](const platform::ArchiveBytes& write) { write("archive"); });
  std::set<std::string> expected = kept;
  expected.insert(name);
  EXPECT_EQ(NamesIn(store.path()), expected);
  for (const std::string& other : kept) EXPECT_EQ(store.Read(other), "not a stopped backup's") << other;
}

}  // namespace
}  // namespace data_test
