// The backup: every club file, byte for byte, in a dated archive that unpacks into a
// club folder the check finds as the original; refused while the course program works
// in the folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "course/course_file.h"
#include "platform/native_files.h"
#include "tests/data/archive_members.h"
#include "tests/data/backup_club.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::FilesIn;
using robustness_test::SameFiles;

TEST_F(BackupClub, HoldsEveryClubFileByteForByteUnderTheClocksName) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  const std::string name = BackupNamed("TEEWISE-2026-12-23-180509");
  EXPECT_EQ(run.out.str(), InFolder(store.path(), name) + ": ITEM.002 ITEM.003 ITEM.990\n");
  const auto members = ArchiveMembers(store.PathOf(name));
  ASSERT_EQ(members.size(), 3u);
  for (const char* file : {"ITEM.002", "ITEM.003", "ITEM.990"}) {
    ASSERT_EQ(members.count(file), 1u) << file;
    EXPECT_EQ(members.at(file), club.Read(file)) << file;
  }
  // Nothing else is left in the store: the archive reached its name whole.
  EXPECT_EQ(FilesIn(store.path()).size(), 1u);
}

TEST_F(BackupClub, UnpackedIsAClubFolderTheCheckFindsAsTheOriginal) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  test_support::TempFolder unpacked;
  for (const auto& [name, bytes] : ArchiveMembers(store.PathOf(BackupNamed("TEEWISE-2026-12-23-180509")))) {
    unpacked.Write(name, bytes);
  }
  DataRun original(club.path());
  DataRun restored(unpacked.path());
  EXPECT_EQ(original.Run({"check"}), 0) << original.out.str();
  EXPECT_EQ(restored.Run({"check"}), 0) << restored.out.str();
  EXPECT_EQ(restored.out.str(), original.out.str());
}

TEST_F(BackupClub, RefusedWhileTheCourseProgramWorksInTheFolder) {
  const auto native_files = platform::OpenNativeFiles(club.path());
  platform::FileSystem& course_program = *native_files;
  course_program.LockFolder();
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"backup", store.path()}), 70);
  EXPECT_EQ(
      run.err.str(),
      "MODD: the club folder is in use by another program of the suite; try again when it has ended: no backup taken "
      "(error 70)\n");
  EXPECT_TRUE(FilesIn(store.path()).empty());
}

// Two backups in the same second (or a copy that holds the second's name) take names of
// their own; an earlier archive is never written over.
TEST_F(BackupClub, NeverOverAnEarlierArchive) {
  store.Write(BackupNamed("TEEWISE-2026-12-23-180509"), "an earlier backup");
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(),
            InFolder(store.path(), BackupNamed("TEEWISE-2026-12-23-180509-3")) + ": ITEM.002 ITEM.003 ITEM.990\n");
  EXPECT_EQ(store.Read(BackupNamed("TEEWISE-2026-12-23-180509")), "an earlier backup");
  EXPECT_EQ(FilesIn(store.path()).size(), 3u);
  for (const std::string& name :
       {BackupNamed("TEEWISE-2026-12-23-180509-2"), BackupNamed("TEEWISE-2026-12-23-180509-3")}) {
    EXPECT_EQ(ArchiveMembers(store.PathOf(name)).at("ITEM.002"), club.Read("ITEM.002")) << name;
  }
}

TEST(BackupOfNoClubFile, WritesNothingAndSaysWhy) {
  test_support::TempFolder club;
  test_support::TempFolder store;
  club.Write("notes.txt", "not the club's");
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"backup", store.path()}), 1);
  EXPECT_EQ(run.err.str(),
            "MODD: the club folder holds none of the club's files (ITEM. and three digits) that a backup takes: no "
            "backup taken\n");
  EXPECT_EQ(run.out.str(), "");
  EXPECT_TRUE(FilesIn(store.path()).empty());
}

}  // namespace
}  // namespace data_test
