// The import where the course program works, and where a file operation fails: the
// course file stays as it was, and the failure is told on one line with its number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/course_file.h"
#include "platform/failure.h"
#include "platform/native_files.h"
#include "tests/data/data_run.h"
#include "tests/data/failure_sweep.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::FilesIn;
using robustness_test::SameFiles;

class ImportClub : public ::testing::Test {
 protected:
  ImportClub() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, robustness_test::CourseFileBytes({robustness_test::Course("12", "TWELVE")}));
    club.Write("in.csv", "identifier,name,location,RED\r\n7,SEVEN,PLACE,71.5\r\n8,EIGHT,PLACE,\r\n");
    before = FilesIn(club.path());
  }
  test_support::TempFolder club;
  robustness_test::FolderFiles before;
};

TEST_F(ImportClub, UnderARunningCourseProgramIsError70) {
  // The course program holds the folder's lock from its first index to its end.
  const auto native_files = platform::OpenNativeFiles(club.path());
  platform::FileSystem& course_program = *native_files;
  course_program.LockFolder();
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"import", club.PathOf("in.csv")}), 70);
  EXPECT_EQ(
      run.err.str(),
      "MODD: the club folder is in use by another program of the suite; try again when it has ended: nothing imported "
      "(error 70)\n");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
  // A dry run writes nothing, so it needs no lock.
  EXPECT_EQ(run.Run({"import", "--dry-run", club.PathOf("in.csv")}), 0) << run.err.str();
}

class FailingImport : public ImportClub, public ::testing::WithParamInterface<FailureKind> {};

// Every file operation of an import, failed in turn: nothing of the import reaches the
// course file, and no work file is left beside it.
TEST_P(FailingImport, AtAnyOperationLeavesTheFolderAsItWas) {
  SweepFailures(
      club.path(), before,
      [](const std::string& folder) {
        return std::vector<std::string>{"import", folder + "/in.csv"};
      },
      GetParam().number, 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailingImport, ::testing::ValuesIn(FailureKinds()),
                         [](const auto& named) { return std::string(named.param.name); });

class FailingUpdate : public ImportClub, public ::testing::WithParamInterface<FailureKind> {};

// The same for an update that changes the stored course and adds one, in a semicolon
// file: every operation failed in turn leaves the course file as it was.
TEST_P(FailingUpdate, AtAnyOperationLeavesTheFolderAsItWas) {
  club.Write("update.csv", "identifier;name;location;RED\r\n12;TWELVE;ELSEWHERE;71,5\r\n7;SEVEN;PLACE;\r\n");
  before = FilesIn(club.path());
  DataRun clean(club.path());
  ASSERT_EQ(clean.Run({"import", "--update", "--dry-run", club.PathOf("update.csv")}), 0) << clean.err.str();
  ASSERT_EQ(clean.out.str(),
            "12: location \"BEAUFORT, SC\" -> \"ELSEWHERE\"\n12: RED 68.8 -> 71.5\n"
            "7: new course \"SEVEN\", \"PLACE\"\n"
            "1 course would be changed and 1 added in ITEM.002, which would hold 2; nothing written\n");
  SweepFailures(
      club.path(), before,
      [](const std::string& folder) {
        return std::vector<std::string>{"import", "--update", folder + "/update.csv"};
      },
      GetParam().number, 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailingUpdate, ::testing::ValuesIn(FailureKinds()),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace data_test
