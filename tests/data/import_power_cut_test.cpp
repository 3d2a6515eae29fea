// The machine's power cut at every file operation of an import, losing what a real
// power cut loses (the folder's name changes since its last flush, data not yet
// flushed): once the next start of the course program has tidied up, the course file
// holds the courses it held or those and the imported ones, never fewer; the import
// that reported its courses added keeps them through a power cut after it. The same
// from a club folder where a purge was cut short between its renames, which the import
// completes first.

#include <gtest/gtest.h>

#include <string>

#include "course/course_file.h"
#include "course/course_program.h"
#include "course/purge_journal.h"
#include "platform/headless/faulty_files.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::CourseFileBytes;
using robustness_test::FileOf;
using robustness_test::FilesIn;
using robustness_test::FolderFiles;
using robustness_test::SameFiles;

const std::string kKept = CourseFileBytes({robustness_test::Course("1", "KEPT"), robustness_test::Course("2", "TWO")});
const std::string kMarked = CourseFileBytes({robustness_test::Course("5", "MARKED", true)});
const std::string kCsv = "identifier,name,location\r\n3,NEW,PLACE\r\n4,NEWER,PLACE\r\n";

struct ClubState {
  const char* name;
  bool purge_between_renames;  // else the course file stands
};

void PrintTo(const ClubState& state, std::ostream* out) { *out << state.name; }

void LayOutClub(const test_support::TempFolder& club, const ClubState& state) {
  robustness_test::WriteSettings(club.path());
  club.Write(course::kArchiveFileName, kMarked);
  if (state.purge_between_renames) {
    club.Write(course::kPurgeWorkFileName, kKept);
    club.Write(course::kPurgeOldFileName, kKept + kMarked);
    club.Write(course::kPurgeJournalFileName, "");
  } else {
    club.Write(course::kCourseFileName, kKept);
  }
  club.Write("in.csv", kCsv);
}

// The import, cut off where the files say; true when it ran to its end.
bool Import(DataRun& run, const test_support::TempFolder& club) {
  try {
    EXPECT_EQ(run.Run({"import", club.PathOf("in.csv")}), 0) << run.err.str();
    return true;
  } catch (const platform::headless::ProcessEnded&) {
    return false;
  }
}

class PowerCutOfImport : public ::testing::TestWithParam<ClubState> {};

TEST_P(PowerCutOfImport, AtEveryFileOperationLosesNoCourse) {
  FolderFiles imported;
  int operations = 0;
  {
    test_support::TempFolder club;
    LayOutClub(club, GetParam());
    DataRun run(club.path());
    ASSERT_TRUE(Import(run, club));
    operations = run.files.operations();
    imported = FilesIn(club.path());
  }
  const std::string with_new = FileOf(imported, course::kCourseFileName).value_or("");
  ASSERT_GT(with_new.size(), kKept.size());
  for (int nth = 1; nth <= operations + 1; ++nth) {
    SCOPED_TRACE("the power is cut at file operation " + std::to_string(nth));
    test_support::TempFolder club;
    LayOutClub(club, GetParam());
    {
      DataRun run(club.path());
      run.files.CutPowerAt(nth);
      const bool ran = Import(run, club);
      EXPECT_EQ(ran, nth > operations);
      if (ran) run.files.CutPowerNow();
    }
    {
      robustness_test::CourseRun next(club.path());
      ASSERT_EQ(next.Run(""), robustness_test::End::kScriptEnded);
      EXPECT_TRUE(next.ShowsMainMenu()) << next.Row(2);
      next.machine.files.CutPowerNow();
    }
    const FolderFiles now = FilesIn(club.path());
    const std::string courses = FileOf(now, course::kCourseFileName).value_or("");
    EXPECT_TRUE(courses == kKept || courses == with_new) << courses.size() << " bytes in the course file";
    if (nth > operations) {
      EXPECT_EQ(courses, with_new) << "the import reported its courses added";
    }
    EXPECT_EQ(FileOf(now, course::kArchiveFileName), kMarked);
    for (const char* leftover :
         {course::kPurgeWorkFileName, course::kPurgeOldFileName, course::kPurgeJournalFileName}) {
      EXPECT_FALSE(FileOf(now, leftover)) << leftover << " is left";
    }
  }
}

const ClubState kStates[] = {{"CourseFile", false}, {"PurgeBetweenItsRenames", true}};

INSTANTIATE_TEST_SUITE_P(Clubs, PowerCutOfImport, ::testing::ValuesIn(kStates),
                         [](const auto& state) { return std::string(state.param.name); });

}  // namespace
}  // namespace data_test
