// The import where the course program works, and where a file operation fails: the
// course file stays as it was, and the failure is told on one line with its number.

#include <gtest/gtest.h>

#include <string>

#include "course/course_file.h"
#include "platform/failure.h"
#include "platform/posix/posix_files.h"
#include "tests/data/data_run.h"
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
  platform::PosixFileSystem course_program(club.path());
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

struct FailureKind {
  const char* name;
  int number;
};

class FailingImport : public ImportClub, public ::testing::WithParamInterface<FailureKind> {};

// Every file operation of an import, failed in turn: nothing of the import reaches the
// course file, and no work file is left beside it.
TEST_P(FailingImport, AtAnyOperationLeavesTheFolderAsItWas) {
  int operations = 0;
  {
    test_support::TempFolder copy;
    robustness_test::LayOut(copy.path(), before);
    DataRun clean(copy.path());
    ASSERT_EQ(clean.Run({"import", copy.PathOf("in.csv")}), 0) << clean.err.str();
    operations = clean.files.operations();
  }
  ASSERT_GT(operations, 3);
  for (int nth = 1; nth <= operations; ++nth) {
    {
      DataRun run(club.path());
      run.files.FailOperation(nth, GetParam().number);
      EXPECT_EQ(run.Run({"import", club.PathOf("in.csv")}), GetParam().number) << "operation " << nth;
      const std::string err = run.err.str();
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
      EXPECT_EQ(err.rfind("MODD: error " + std::to_string(GetParam().number) + ": ", 0), 0u) << err;
    }
    EXPECT_TRUE(SameFiles(FilesIn(club.path()), before)) << "operation " << nth;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailingImport,
                         ::testing::Values(FailureKind{"DiskFull", platform::error::kDiskFull},
                                           FailureKind{"DeviceError", platform::error::kDeviceIoError}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace data_test
