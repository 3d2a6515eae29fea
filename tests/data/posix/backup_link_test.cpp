// The backup on Linux leaves out a symbolic link in place of a club file, and says so.

#include <gtest/gtest.h>

#include <filesystem>

#include "course/course_file.h"
#include "tests/data/archive_members.h"
#include "tests/data/backup_club.h"
#include "tests/data/data_run.h"

namespace data_test {
namespace {

TEST_F(BackupClub, LeavesOutALinkAndSaysSo) {
  std::filesystem::remove(club.PathOf(course::kArchiveFileName));
  std::filesystem::create_symlink(club.PathOf("notes.txt"), club.PathOf(course::kArchiveFileName));
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"backup", store.path()}), 1);
  EXPECT_EQ(run.err.str(), "MODD: ITEM.990: is not a regular file, not in the backup\n");
  const auto members = ArchiveMembers(store.PathOf(BackupNamed("TEEWISE-2026-12-23-180509")));
  EXPECT_EQ(members.size(), 2u);
  EXPECT_EQ(members.count("ITEM.990"), 0u);
}

}  // namespace
}  // namespace data_test
