// The restore gives each file back the time of its last change as the archive holds it,
// from a backup of either machine: a tar to the second as other tools write it, a zip
// to the 100 nanoseconds of its NTFS field; and, where files have modes, the mode too.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "platform/file_stamp.h"
#include "tests/data/archive_bytes.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

std::tm Utc(std::int64_t seconds) {
  std::tm time{};
  time.tm_year = 90;  // the zip's own field only; its NTFS field carries the time read back
  time.tm_mon = 11;
  time.tm_mday = 12;
  time.tm_hour = static_cast<int>(seconds % 86400 / 3600);
  return time;
}

const archives::ZipFormat kZip(Utc);

struct Stamped {
  std::string name;
  std::string bytes;
  unsigned mode;
  std::int64_t seconds;
  long nanoseconds;
};

struct StampCase {
  const char* name;
  std::string archive;
  std::vector<Stamped> files;
};

void PrintTo(const StampCase& stamp, std::ostream* out) { *out << stamp.name; }

const std::string kCourses = robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE")});

std::vector<StampCase> StampCases() {
  // The hand-made tar gives every file 0660 and 661000000 (1990-12-12 11:06:40 UTC).
  const std::vector<Stamped> tar_files = {{"ITEM.002", kCourses, 0660, 661'000'000, 0},
                                          {"ITEM.990", "", 0660, 661'000'000, 0}};
  const std::vector<Stamped> zip_files = {{"ITEM.002", kCourses, 0640, 661'000'000, 250'000'000},
                                          {"ITEM.990", "", 0600, 661'003'599, 999'999'900}};
  std::vector<archives::ArchiveMember> zip_members;
  for (const auto& file : zip_files) {
    zip_members.push_back({file.name, file.bytes, file.mode, file.seconds, file.nanoseconds});
  }
  return {{"TarGz", TarGzOf({File("ITEM.002", kCourses), File("ITEM.990", "")}), tar_files},
          {"Zip", archives::PackInMemory(kZip, zip_members), zip_files}};
}

class RestoredStamps : public ::testing::TestWithParam<StampCase> {};

TEST_P(RestoredStamps, AreTheArchives) {
  test_support::TempFolder club;
  test_support::TempFolder store;
  robustness_test::WriteSettings(club.path());
  club.Write("ITEM.002", "the folder's own");
  store.Write("backup", GetParam().archive);
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"restore", store.PathOf("backup")}), 0) << run.err.str();
  for (const Stamped& file : GetParam().files) {
    EXPECT_EQ(club.Read(file.name), file.bytes) << file.name;
    const auto stamp = platform::StampOf(club.path(), file.name);
    ASSERT_TRUE(stamp.has_value()) << file.name;
    EXPECT_EQ(stamp->modified, file.seconds) << file.name;
    EXPECT_EQ(stamp->modified_nanoseconds / 100, file.nanoseconds / 100) << file.name;
#ifndef _WIN32
    EXPECT_EQ(stamp->mode, file.mode) << file.name;
#endif
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, RestoredStamps, ::testing::ValuesIn(StampCases()),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace data_test
