// The course file as an import leaves it on Linux: an update that changes nothing leaves
// the very file (its inode, its time, its bytes, a trailing piece that is no record),
// and an import that writes keeps the mode the club gave the file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "course/course_file.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::Course;
using robustness_test::CourseFileBytes;

struct stat StatusOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status;
}

// The export's rows of the two stored courses as an update gives them back, unchanged.
const std::string kUnchanged =
    "identifier,name,location,RED,YEL\r\n1,ONE,\"BEAUFORT, SC\",68.8,70.1\r\n2,TWO,\"BEAUFORT, SC\",68.8,70.1\r\n";

TEST(ImportInPlace, AnUpdateThatChangesNothingLeavesTheCourseFileUntouched) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  const std::string stored = CourseFileBytes({Course("1", "ONE"), Course("2", "TWO")}) + "tail";
  club.Write(course::kCourseFileName, stored);
  const timespec times[2] = {{0, UTIME_OMIT}, {661'000'000, 250'000'001}};
  ASSERT_EQ(utimensat(AT_FDCWD, club.PathOf(course::kCourseFileName).c_str(), times, 0), 0);
  const struct stat before = StatusOf(club.PathOf(course::kCourseFileName));
  club.Write("same.csv", kUnchanged);
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", "--update", club.PathOf("same.csv")}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(), "Nothing to add or change in ITEM.002; nothing written\n");
  EXPECT_EQ(run.err.str(), "");
  const struct stat after = StatusOf(club.PathOf(course::kCourseFileName));
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, 661'000'000);
  EXPECT_EQ(after.st_mtim.tv_nsec, 250'000'001);
  EXPECT_EQ(club.Read(course::kCourseFileName), stored);
}

// Whatever the import writes, an addition or a change, the new file has the old one's
// mode (as far as the umask lets a new file have it), never the mode of a file the
// course program makes anew.
TEST(ImportInPlace, AnImportKeepsTheCourseFilesMode) {
  struct Case {
    const char* name;
    const char* csv;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"an addition", "identifier,name,location\r\n3,THREE,HERE\r\n", {}},
      {"a change", "identifier,name,location\r\n1,RENAMED,HERE\r\n", {"--update"}},
  };
  const mode_t mask = umask(022);
  for (const Case& c : cases) {
    for (const mode_t mode : {0600u, 0640u, 0644u}) {
      SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(mode));
      test_support::TempFolder club;
      robustness_test::WriteSettings(club.path());
      club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE"), Course("2", "TWO")}));
      ASSERT_EQ(chmod(club.PathOf(course::kCourseFileName).c_str(), mode), 0);
      const ino_t old_file = StatusOf(club.PathOf(course::kCourseFileName)).st_ino;
      club.Write("in.csv", c.csv);
      DataRun run(club.path());
      std::vector<std::string> arguments = {"import"};
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
      arguments.push_back(club.PathOf("in.csv"));
      ASSERT_EQ(run.Run(arguments), 0) << run.err.str();
      const struct stat after = StatusOf(club.PathOf(course::kCourseFileName));
      EXPECT_NE(after.st_ino, old_file) << "the import wrote no new file";
      EXPECT_EQ(after.st_mode & 07777, mode);
    }
  }
  umask(mask);
}

}  // namespace
}  // namespace data_test
