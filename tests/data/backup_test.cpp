// The backup: every club file, byte for byte, in a dated archive that unpacks into a
// club folder the check finds as the original; refused while the course program works
// in the folder.

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "course/course_file.h"
#include "platform/posix/posix_files.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::FilesIn;
using robustness_test::SameFiles;

std::map<std::string, std::string> ArchiveMembers(const std::string& path) {
  std::map<std::string, std::string> members;
  archive* reader = archive_read_new();
  archive_read_support_filter_all(reader);
  archive_read_support_format_all(reader);
  EXPECT_EQ(archive_read_open_filename(reader, path.c_str(), 10240), ARCHIVE_OK) << path;
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
    std::string bytes(static_cast<std::size_t>(archive_entry_size(entry)), '\0');
    if (!bytes.empty()) {
      EXPECT_EQ(archive_read_data(reader, bytes.data(), bytes.size()), static_cast<la_ssize_t>(bytes.size()));
    }
    members[archive_entry_pathname(entry)] = bytes;
  }
  archive_read_free(reader);
  return members;
}

class BackupClub : public ::testing::Test {
 protected:
  BackupClub() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE"),
                                                                          robustness_test::Course("2", "TWO")}));
    club.Write(course::kArchiveFileName, robustness_test::CourseFileBytes({robustness_test::Course("9", "OLD", true)}));
    club.Write("LPT1", "printed listing");
    club.Write("notes.txt", "not the club's");
  }
  test_support::TempFolder club;
  test_support::TempFolder store;
};

TEST_F(BackupClub, HoldsEveryClubFileByteForByteUnderTheClocksName) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  const std::string name = "TEEWISE-2026-12-23-180509.tar.gz";
  EXPECT_EQ(run.out.str(), store.path() + "/" + name + ": ITEM.002 ITEM.003 ITEM.990\n");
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
  for (const auto& [name, bytes] : ArchiveMembers(store.PathOf("TEEWISE-2026-12-23-180509.tar.gz"))) {
    unpacked.Write(name, bytes);
  }
  DataRun original(club.path());
  DataRun restored(unpacked.path());
  EXPECT_EQ(original.Run({"check"}), 0) << original.out.str();
  EXPECT_EQ(restored.Run({"check"}), 0) << restored.out.str();
  EXPECT_EQ(restored.out.str(), original.out.str());
}

TEST_F(BackupClub, RefusedWhileTheCourseProgramWorksInTheFolder) {
  platform::PosixFileSystem course_program(club.path());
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
  store.Write("TEEWISE-2026-12-23-180509.tar.gz", "an earlier backup");
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(), store.path() + "/TEEWISE-2026-12-23-180509-3.tar.gz: ITEM.002 ITEM.003 ITEM.990\n");
  EXPECT_EQ(store.Read("TEEWISE-2026-12-23-180509.tar.gz"), "an earlier backup");
  EXPECT_EQ(FilesIn(store.path()).size(), 3u);
  for (const char* name : {"TEEWISE-2026-12-23-180509-2.tar.gz", "TEEWISE-2026-12-23-180509-3.tar.gz"}) {
    EXPECT_EQ(ArchiveMembers(store.PathOf(name)).at("ITEM.002"), club.Read("ITEM.002")) << name;
  }
}

TEST_F(BackupClub, LeavesOutALinkAndSaysSo) {
  std::filesystem::remove(club.PathOf(course::kArchiveFileName));
  std::filesystem::create_symlink(club.PathOf("notes.txt"), club.PathOf(course::kArchiveFileName));
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"backup", store.path()}), 1);
  EXPECT_EQ(run.err.str(), "MODD: ITEM.990: not a regular file, not in the backup\n");
  const auto members = ArchiveMembers(store.PathOf("TEEWISE-2026-12-23-180509.tar.gz"));
  EXPECT_EQ(members.size(), 2u);
  EXPECT_EQ(members.count("ITEM.990"), 0u);
}

}  // namespace
}  // namespace data_test
