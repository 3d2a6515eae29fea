#pragma once
// A club folder backed up into a store, with the damage a club folder meets, for the
// tests of the restore.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "course/purge_journal.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {

inline const std::string kBackup = BackupNamed("TEEWISE-2026-12-23-180509");

// The files of a folder but the archives in it.
inline robustness_test::FolderFiles ClubFilesIn(const std::string& folder) {
  auto files = robustness_test::FilesIn(folder);
  std::erase_if(files, [](const auto& file) { return file.first.starts_with("TEEWISE-"); });
  return files;
}

class RestoredClub : public ::testing::Test {
 protected:
  RestoredClub() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE"),
                                                                          robustness_test::Course("2", "TWO")}));
    club.Write(course::kArchiveFileName, robustness_test::CourseFileBytes({robustness_test::Course("9", "OLD", true)}));
    club.Write("notes.txt", "not the club's");
    DataRun run(club.path());
    EXPECT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
    backed_up = robustness_test::FilesIn(club.path());
  }
  // What goes wrong in a club folder: a course file written over, the archive gone, the
  // settings changed.
  void DamageClubFiles() const {
    club.Write(course::kCourseFileName, robustness_test::CourseFileBytes({robustness_test::Course("1", "WRONG")}));
    std::filesystem::remove(club.PathOf(course::kArchiveFileName));
    club.Write("ITEM.003", "damaged");
  }
  // The same, and a purge's journal left, damaged, with nothing it protects.
  void Damage() const {
    DamageClubFiles();
    club.Write(course::kPurgeJournalFileName, std::string(16, '\x01'));
  }
  test_support::TempFolder club;
  test_support::TempFolder store;
  robustness_test::FolderFiles backed_up;
};

// The restore of `archive`, laid in the store, is refused for `reason` with nothing
// written, in the club folder or beside the store.
inline void ExpectRefused(const test_support::TempFolder& club, const test_support::TempFolder& store,
                          const std::string& archive, const std::string& reason) {
  store.Write("hostile.tar.gz", archive);
  const auto before = robustness_test::FilesIn(club.path());
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"restore", store.PathOf("hostile.tar.gz")}), 1);
  EXPECT_EQ(run.err.str(), "MODD: " + store.PathOf("hostile.tar.gz") + ": " + reason + ": nothing restored\n");
  EXPECT_EQ(run.out.str(), "");
  EXPECT_TRUE(robustness_test::SameFiles(robustness_test::FilesIn(club.path()), before));
  EXPECT_FALSE(std::filesystem::exists(store.path() + "/../ITEM.002"));
}

}  // namespace data_test
