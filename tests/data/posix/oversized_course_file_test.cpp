// A course file far longer than any can be (2 GB of nothing, sparse, as damage or a copy
// gone wrong leaves one) through every command of the data command: each answers at
// once that the file is too long, holds no more of it in memory than a course file
// can hold, and changes nothing.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive/posix/tar_archive.h"
#include "course/course_file.h"
#include "data/course_table.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

constexpr std::uintmax_t kTwoGigabytes = std::uintmax_t{2} << 30;
// Far below the file's length, and far above what the program itself takes.
constexpr long kMostKilobytes = 256L * 1024L;

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The largest memory any child of this process has used, in kilobytes.
long LargestChildKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

class OversizedCourseFile : public ::testing::Test {
 protected:
  OversizedCourseFile() {
    robustness_test::WriteSettings(club.path());
    first_courses = robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE")});
    club.Write(course::kCourseFileName, first_courses);
    std::filesystem::resize_file(club.PathOf(course::kCourseFileName), kTwoGigabytes);
    club.Write("in.csv", "identifier,name,location\r\n7,SEVEN,PLACE\r\n");
    // A backup of the club as it was, kept in a folder of its own.
    elsewhere.Write(kBackup,
                    archives::PackInMemory(archives::TarGzFormat(), {{course::kCourseFileName, first_courses, 0660}}));
  }

  void ExpectUnchanged(const std::set<std::string>& before) const {
    EXPECT_EQ(std::filesystem::file_size(club.PathOf(course::kCourseFileName)), kTwoGigabytes);
    std::string start(first_courses.size(), '\0');
    FILE* file = std::fopen(club.PathOf(course::kCourseFileName).c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fread(start.data(), 1, start.size(), file), start.size());
    std::fclose(file);
    EXPECT_EQ(start, first_courses);
    auto now = NamesIn(club.path());
    now.erase(platform::kFolderLockFileName);
    EXPECT_EQ(now, before);
  }

  static constexpr const char* kBackup = "TEEWISE-2026-12-22-101010.tar.gz";
  test_support::TempFolder club;
  test_support::TempFolder store;
  test_support::TempFolder elsewhere;
  std::string first_courses;
};

TEST_F(OversizedCourseFile, EveryCommandRefusesItClearlyInBoundedMemoryAndChangesNothing) {
  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    std::string err;
  };
  const std::string refused = "MODD: ITEM.002 is longer than a course file of 10000 courses can be: ";
  const std::vector<Case> cases = {
      {{"export"}, 1, refused + "nothing exported; MODD check tells more\n"},
      {{"export", "--json"}, 1, refused + "nothing exported; MODD check tells more\n"},
      {{"import", "in.csv"}, 1, refused + "nothing imported; MODD check tells more\n"},
      {{"import", "--dry-run", "in.csv"}, 1, refused + "nothing imported; MODD check tells more\n"},
      {{"import", "--update", "in.csv"}, 1, refused + "nothing imported; MODD check tells more\n"},
      {{"import", "--update", "--dry-run", "in.csv"}, 1, refused + "nothing imported; MODD check tells more\n"},
      {{"backup", store.path()},
       1,
       "MODD: ITEM.002: longer than such a file can be: no backup taken; MODD check tells more\n"},
      {{"restore", elsewhere.PathOf(kBackup)},
       1,
       "MODD: ITEM.002 is longer than such a file can be: nothing restored; MODD check tells more\n"},
      {{"check"}, 1, ""},
      {{"check", "--json"}, 1, ""},
  };
  const auto before = NamesIn(club.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
    // First in a process of its own, where its memory is measured and a regression
    // could not take the test's.
    const int code = test_support::RunInChild([&] {
      DataRun run(club.path());
      return run.Run(c.arguments);
    });
    ASSERT_EQ(code, c.exit_code);
    ASSERT_LT(LargestChildKilobytes(), kMostKilobytes);
    DataRun run(club.path());
    EXPECT_EQ(run.Run(c.arguments), c.exit_code);
    if (!c.err.empty()) {
      EXPECT_EQ(run.err.str(), c.err);
      EXPECT_EQ(run.out.str(), "");
    }
    ExpectUnchanged(before);
    EXPECT_TRUE(std::filesystem::is_empty(store.path()));
  }
}

TEST_F(OversizedCourseFile, TheCheckSaysHowLongItIsAndWhatTheCommandsDo) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"check"}), 1);
  const std::string report = run.out.str();
  for (const std::string line : {
           "ITEM.002: is 2147483648 bytes long, longer than a course file of 10000 courses can be (1130112 bytes): "
           "MODD reads no more than that of it, and its export, import, backup and restore refuse it",
           "ITEM.002: 19004280 courses",
           "ITEM.002: holds 19004280 courses, more than the 999 MODC keeps: MODC tells so at start, reaches only the "
           "first 999 and refuses to purge",
           "ITEM.002 record 999: has the identifier \"    \" of record 2 too",
       }) {
    EXPECT_NE(report.find(line + "\n"), std::string::npos) << line << "\nin\n" << report.substr(0, 2000);
  }
  EXPECT_EQ(report.find("record 1000:"), std::string::npos) << "a record past what MODC reaches was checked";
}

// A course for each identifier of four digits, and a piece of a record: far more than
// the index's room, all of it the club's.
TEST(CourseFileLimitTest, TheLongestCourseFileIsReadWholeAndOneByteMoreIsNot) {
  test_support::TempFolder club;
  const std::string full = robustness_test::CourseFileBytes(
      std::vector<course::CourseRecord>(std::size_t{10000}, robustness_test::Course("1", "ONE")));
  for (const auto& [bytes, oversized] :
       {std::pair{full + std::string(112, 'x'), false}, std::pair{full + std::string(113, 'x'), true}}) {
    SCOPED_TRACE(bytes.size());
    club.Write(course::kCourseFileName, bytes);
    DataRun run(club.path());
    const data::CourseFileContent content = data::ReadCourseFile(run.files);
    EXPECT_EQ(content.oversized, oversized);
    EXPECT_EQ(content.records.size(), std::size_t{10000});
    EXPECT_EQ(content.trailing, oversized ? 0u : 112u);
  }
  EXPECT_EQ(data::kMostCourseFileRecords, 10000u);
  EXPECT_EQ(data::kMostCourseFileBytes, 1130112u);
}

}  // namespace
}  // namespace data_test
