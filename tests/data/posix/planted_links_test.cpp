// What a user of a shared club folder can plant on Linux in place of a club file: a
// symbolic link, a folder or a named pipe, named by the check, and a link refused by the
// import with nothing written through it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "course/course_file.h"
#include "course/purge_journal.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::Course;
using robustness_test::CourseFileBytes;
using robustness_test::FilesIn;
using robustness_test::SameFiles;

TEST(DataCourseFileEdges, ImportRefusesALinkInPlaceOfTheCourseFile) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  club.Write("elsewhere", CourseFileBytes({Course("1", "ONE")}));
  std::filesystem::create_symlink(club.PathOf("elsewhere"), club.PathOf(course::kCourseFileName));
  club.Write("in.csv", "identifier,name,location\r\n2,TWO,PLACE\r\n");
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"import", club.PathOf("in.csv")}), 75);
  EXPECT_EQ(run.err.str(), "MODD: ITEM.002 is not a regular file: nothing imported (error 75)\n");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
  EXPECT_TRUE(std::filesystem::is_symlink(club.PathOf(course::kCourseFileName)));
}

TEST(CheckedLinks, LinksAndOtherKindsInPlaceOfClubFiles) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE"), Course("2", "TWO")}));
  std::filesystem::create_symlink(club.PathOf(course::kCourseFileName), club.PathOf(course::kArchiveFileName));
  std::filesystem::create_directory(club.PathOf(course::kPurgeOldFileName));
  ASSERT_EQ(mkfifo(club.PathOf(course::kPurgeWorkFileName).c_str(), 0600), 0);
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"check"}), 1);
  for (const char* line : {"ITEM.990: is a link, not a regular file", "ITEM.025: is a folder, not a regular file",
                           "ITEM.020: is not a regular file"}) {
    EXPECT_NE(("\n" + run.out.str()).find("\n" + std::string(line) + "\n"), std::string::npos) << line << "\nin\n"
                                                                                               << run.out.str();
  }
}

}  // namespace
}  // namespace data_test
