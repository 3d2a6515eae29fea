// A course file of more courses than the course program's index has room for (made
// outside the programs, or by an old copy) is the club's data all the same: the export
// gives every course and says once that MODC reaches only the first 999, the backup
// and the restore take the file whole, the import neither adds to it nor changes it,
// and the check reports it in one line.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "tests/data/archive_members.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::FilesIn;
using robustness_test::SameFiles;

constexpr int kCourses = 1000;
const std::string kNote =
    "MODD: ITEM.002 holds 1000 courses, of which MODC reaches only the first 999: all 1000 exported; a CSV of 999 of "
    "them or fewer imports into a new club folder\n";

// The identifier of the course at `at` (from 1): four digits, so that the identifier
// order is the order of the file.
std::string IdOf(int at) {
  char id[8];
  std::snprintf(id, sizeof id, "%04d", at);
  return id;
}

std::vector<course::CourseRecord> CoursesUpTo(int last) {
  std::vector<course::CourseRecord> courses;
  for (int at = 1; at <= last; ++at) courses.push_back(robustness_test::Course(IdOf(at), "COURSE " + IdOf(at)));
  return courses;
}

// The export's CSV of the courses 1 to `last`, as each robustness course is written.
std::string CsvUpTo(int last) {
  std::string csv = "identifier,name,location,date,deletion mark,tee count,last correction,RED,YEL,BLU,WHT,SLV,GLD\r\n";
  for (int at = 1; at <= last; ++at) {
    csv += IdOf(at) + ",COURSE " + IdOf(at) + ",\"BEAUFORT, SC\",12-22-2026,,6,0,68.8,70.1,71.4,72.0,73.3,74.6\r\n";
  }
  return csv;
}

class BeyondTheRoom : public ::testing::Test {
 protected:
  BeyondTheRoom() : courses(robustness_test::CourseFileBytes(CoursesUpTo(kCourses))) {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, courses);
  }
  test_support::TempFolder club;
  test_support::TempFolder store;
  std::string courses;
};

TEST_F(BeyondTheRoom, ExportGivesEveryCourseAndSaysOnceWhatMODCReaches) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export"}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(), CsvUpTo(kCourses));
  EXPECT_EQ(run.err.str(), kNote);

  ASSERT_EQ(run.Run({"export", "-o", store.PathOf("all.csv")}), 0) << run.err.str();
  EXPECT_EQ(store.Read("all.csv"), CsvUpTo(kCourses));
  EXPECT_EQ(run.out.str(), "");
  EXPECT_EQ(run.err.str(), kNote);

  ASSERT_EQ(run.Run({"export", "--json"}), 0) << run.err.str();
  const auto listed = nlohmann::json::parse(run.out.str()).at("courses");
  ASSERT_EQ(listed.size(), static_cast<std::size_t>(kCourses));
  EXPECT_EQ(listed.back().at("identifier"), "1000");
  EXPECT_EQ(run.err.str(), kNote);
  EXPECT_EQ(club.Read(course::kCourseFileName), courses);
}

TEST_F(BeyondTheRoom, TheExportTrimmedTo999ImportsIntoANewClubFolder) {
  DataRun source(club.path());
  ASSERT_EQ(source.Run({"export"}), 0) << source.err.str();
  const std::string csv = source.out.str();
  test_support::TempFolder fresh;
  robustness_test::WriteSettings(fresh.path());
  // The header and the first 999 rows.
  std::size_t end = 0;
  for (int line = 0; line <= 999; ++line) end = csv.find("\r\n", end) + 2;
  fresh.Write("first.csv", csv.substr(0, end));
  DataRun target(fresh.path());
  ASSERT_EQ(target.Run({"import", fresh.PathOf("first.csv")}), 0) << target.err.str();
  EXPECT_EQ(fresh.Read(course::kCourseFileName), robustness_test::CourseFileBytes(CoursesUpTo(999)));
}

TEST_F(BeyondTheRoom, BackupTakesItWholeAndRestoreGivesItBackByteForByte) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  const std::string backup = BackupNamed("TEEWISE-2026-12-23-180509");
  EXPECT_EQ(run.out.str(), InFolder(store.path(), backup) + ": ITEM.002 ITEM.003\n");
  EXPECT_EQ(run.err.str(), "");
  EXPECT_EQ(ArchiveMembers(store.PathOf(backup)).at(course::kCourseFileName), courses);

  // Over a course file of one course, and over the long file itself, which the restore
  // keeps in an archive of its own first.
  for (const std::string& before : {robustness_test::CourseFileBytes(CoursesUpTo(1)), courses}) {
    SCOPED_TRACE(before.size());
    club.Write(course::kCourseFileName, before);
    run.clock.Advance(1000);
    ASSERT_EQ(run.Run({"restore", store.PathOf(backup)}), 0) << run.err.str();
    EXPECT_EQ(run.err.str(), "");
    EXPECT_EQ(club.Read(course::kCourseFileName), courses);
  }
  // The archive of what the last restore replaced holds the long file whole too.
  const std::string kept = BackupNamed("TEEWISE-2026-12-23-180511");
  EXPECT_EQ(run.out.str().substr(0, run.out.str().find('\n')),
            "Kept the club's files as they were in " + kept + ": ITEM.002 ITEM.003");
  EXPECT_EQ(ArchiveMembers(club.PathOf(kept)).at(course::kCourseFileName), courses);
}

TEST_F(BeyondTheRoom, ImportIsRefusedWithWhatToDoAndWritesNothing) {
  club.Write("add.csv", "identifier,name,location\r\n2000,NEW,PLACE\r\n");
  club.Write("change.csv", "identifier,name,location\r\n0001,CHANGED,PLACE\r\n");
  const std::string refused =
      "MODD: ITEM.002 holds 1000 courses, of which MODC reaches only the first 999: nothing imported; export them, "
      "trim the CSV to 999 courses and import it into a new club folder\n";
  const std::vector<std::vector<std::string>> cases = {
      {"import", club.PathOf("add.csv")},
      {"import", "--dry-run", club.PathOf("add.csv")},
      {"import", "--update", club.PathOf("change.csv")},
      {"import", "--update", "--dry-run", club.PathOf("change.csv")},
  };
  const auto before = FilesIn(club.path());
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments[1]);
    DataRun run(club.path());
    EXPECT_EQ(run.Run(arguments), 1);
    EXPECT_EQ(run.err.str(), refused);
    EXPECT_EQ(run.out.str(), "");
    EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
  }
}

TEST_F(BeyondTheRoom, CheckReportsItAsOneFinding) {
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"check"}), 1);
  EXPECT_EQ(
      run.out.str(),
      "ITEM.002: 1000 courses\n"
      "ITEM.002: holds 1000 courses, more than the 999 MODC keeps: MODC tells so at start, reaches only the first "
      "999 and refuses to purge\n");
  EXPECT_EQ(run.Run({"check", "--json"}), 1);
  const auto report = nlohmann::json::parse(run.out.str());
  EXPECT_EQ(report.at("courses"), kCourses);
  EXPECT_EQ(report.at("findings").size(), 2u);
  EXPECT_EQ(report.at("findings")[0].at("needs care"), false);
  EXPECT_EQ(report.at("findings")[1].at("needs care"), true);
}

}  // namespace
}  // namespace data_test
