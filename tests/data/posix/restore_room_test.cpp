// The room of a restore, 64 MiB, at its edge: an archive of exactly that length is read
// (and here found to be no archive), one a byte longer is refused unread as larger than
// any backup of the club's files; the club's files of exactly that length together are
// backed up and restored, a byte more is refused with nothing written. The files stand
// in a memory-backed folder, the long ones sparse, so that each run takes a moment.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "course/course_file.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::FilesIn;
using robustness_test::SameFiles;

constexpr std::uintmax_t kRoom = std::uintmax_t{64} << 20;

TEST(RestoreRoom, AnArchiveOfTheRoomIsReadAndOneByteLongerIsNot) {
  struct Case {
    std::uintmax_t length;
    std::string reason;  // the start of what is told after the archive's name
  };
  const Case cases[] = {
      {kRoom, "is no backup that MODD can read ("},
      {kRoom + 1, "is larger than 67108864 bytes, more than a backup of the club's files: nothing restored\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " bytes");
    test_support::TempFolder club(test_support::MemoryBackedBase());
    test_support::TempFolder store(test_support::MemoryBackedBase());
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE")}));
    store.Write("long", "");
    std::filesystem::resize_file(store.PathOf("long"), c.length);
    const auto before = FilesIn(club.path());
    DataRun run(club.path());
    EXPECT_EQ(run.Run({"restore", store.PathOf("long")}), 1);
    const std::string told = "MODD: " + store.PathOf("long") + ": " + c.reason;
    EXPECT_EQ(run.err.str().substr(0, told.size()), told);
    EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
  }
}

// The purge's archive, which no cap bounds, makes up the club's files to `total` bytes.
void LayOutClubFiles(const test_support::TempFolder& club, std::uintmax_t total) {
  robustness_test::WriteSettings(club.path());
  club.Write(course::kCourseFileName, robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE")}));
  club.Write(course::kArchiveFileName, robustness_test::CourseFileBytes({robustness_test::Course("9", "OLD", true)}));
  const std::uintmax_t others =
      std::filesystem::file_size(club.PathOf("ITEM.003")) + std::filesystem::file_size(club.PathOf("ITEM.002"));
  std::filesystem::resize_file(club.PathOf(course::kArchiveFileName), total - others);
}

TEST(RestoreRoom, ClubFilesOfTheRoomAreRestoredAndOneByteMoreIsRefused) {
  test_support::TempFolder club(test_support::MemoryBackedBase());
  test_support::TempFolder store(test_support::MemoryBackedBase());
  LayOutClubFiles(club, kRoom);
  const auto backed_up = FilesIn(club.path());
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  const std::string backup = store.PathOf(BackupNamed("TEEWISE-2026-12-23-180509"));
  // The folder holds the room exactly, and so does the backup: the restore holds both.
  club.Write(course::kCourseFileName, robustness_test::CourseFileBytes({robustness_test::Course("1", "WRONG")}));
  run.clock.Advance(1000);
  ASSERT_EQ(run.Run({"restore", backup}), 0) << run.err.str();
  auto restored = FilesIn(club.path());
  std::erase_if(restored, [](const auto& file) { return file.first.starts_with("TEEWISE-"); });
  EXPECT_TRUE(SameFiles(restored, backed_up));
  // One byte more in the folder, and nothing is kept or restored.
  std::filesystem::resize_file(club.PathOf(course::kArchiveFileName),
                               std::filesystem::file_size(club.PathOf(course::kArchiveFileName)) + 1);
  const auto before = FilesIn(club.path());
  run.clock.Advance(1000);
  EXPECT_EQ(run.Run({"restore", backup}), 1);
  EXPECT_EQ(run.err.str(),
            "MODD: the club's files hold 67108865 bytes, more than the 67108864 a restore keeps while it works: "
            "nothing restored\n");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

}  // namespace
}  // namespace data_test
