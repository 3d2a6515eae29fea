#pragma once
// A club folder with the club's files and others beside them, and a store for its
// backups, for the tests of the backup.

#include <gtest/gtest.h>

#include "course/course_file.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {

// Where the listing goes when no printer takes it: a file of the club folder that is
// none of the club's files. On Windows "LPT1" is the port itself, whatever the folder.
#ifdef _WIN32
inline constexpr const char* kPrinterFile = "LPT1-OUT.PRN";
#else
inline constexpr const char* kPrinterFile = "LPT1";
#endif

class BackupClub : public ::testing::Test {
 protected:
  BackupClub() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE"),
                                                                          robustness_test::Course("2", "TWO")}));
    club.Write(course::kArchiveFileName, robustness_test::CourseFileBytes({robustness_test::Course("9", "OLD", true)}));
    club.Write(kPrinterFile, "printed listing");
    club.Write("notes.txt", "not the club's");
  }
  test_support::TempFolder club;
  test_support::TempFolder store;
};

}  // namespace data_test
