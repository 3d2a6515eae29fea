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

// With every club file a link there is nothing to take: no archive of no file is
// written, which a restore would take for a backup.
TEST_F(BackupClub, OfLinksAloneWritesNothingAndSaysWhy) {
  for (const char* name : {course::kCourseFileName, course::kArchiveFileName, "ITEM.003"}) {
    std::filesystem::remove(club.PathOf(name));
    std::filesystem::create_symlink(club.PathOf("notes.txt"), club.PathOf(name));
  }
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"backup", store.path()}), 1);
  EXPECT_EQ(run.err.str(),
            "MODD: ITEM.002: is not a regular file, not taken\n"
            "MODD: ITEM.003: is not a regular file, not taken\n"
            "MODD: ITEM.990: is not a regular file, not taken\n"
            "MODD: the club folder holds none of the club's files (ITEM. and three digits) that a backup takes: no "
            "backup taken\n");
  EXPECT_EQ(run.out.str(), "");
  EXPECT_TRUE(std::filesystem::is_empty(store.path()));
}

}  // namespace
}  // namespace data_test
