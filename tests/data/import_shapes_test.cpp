// The shape of a CSV file as the import takes it: a row wider than its header is refused
// (its extra field would be dropped unseen), and the byte-order mark a spreadsheet
// writes before the header is no part of the first column's name.

#include <gtest/gtest.h>

#include <string>

#include "course/course_file.h"
#include "course/course_program.h"
#include "course/course_record.h"
#include "course/rating_limits.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::CourseFileBytes;
using robustness_test::FilesIn;
using robustness_test::SameFiles;

// The course a row of identifier, name and location gives on the virtual clock's day.
course::CourseRecord Imported(const std::string& id, const std::string& name, const std::string& location) {
  course::CourseRecord record = robustness_test::Course(id, name);
  course::LSet(record.CourseLocation, course::kLocationWidth, location);
  course::LSet(record.RecordDate, course::kDateWidth, "12-23-2026");
  record.Ratings.fill(course::kDefaultRating);
  return record;
}

class ImportShape : public ::testing::Test {
 protected:
  ImportShape() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, CourseFileBytes({Imported("12", "TWELVE", "HERE")}));
  }
  test_support::TempFolder club;
};

TEST_F(ImportShape, ARowWithMoreFieldsThanTheHeaderIsRefused) {
  for (const char* row : {"7,NAME,PLACE,EXTRA", "7,NAME,PLACE,", "7,NAME,PLACE,70,71"}) {
    club.Write("in.csv", "identifier,name,location\r\n8,GOOD,ROW\r\n" + std::string(row) + "\r\n");
    const auto before = FilesIn(club.path());
    DataRun run(club.path());
    EXPECT_EQ(run.Run({"import", club.PathOf("in.csv")}), 1) << row;
    const std::string err = run.err.str();
    // The first field past the header's is the one told.
    EXPECT_EQ(err.substr(0, err.find(": the ")), "MODD: " + club.PathOf("in.csv") + ":3: column D") << row << "\n"
                                                                                                    << err;
    EXPECT_EQ(run.out.str(), "") << row;
    EXPECT_TRUE(SameFiles(FilesIn(club.path()), before)) << row;
  }
}

TEST_F(ImportShape, AByteOrderMarkBeforeTheHeaderIsPassedOver) {
  club.Write("in.csv", "\xEF\xBB\xBFidentifier,name,location\r\n7,NEW,THERE\r\n");
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", club.PathOf("in.csv")}), 0) << run.err.str();
  EXPECT_EQ(run.err.str(), "");
  EXPECT_EQ(club.Read(course::kCourseFileName),
            CourseFileBytes({Imported("12", "TWELVE", "HERE"), Imported("7", "NEW", "THERE")}));
}

}  // namespace
}  // namespace data_test
