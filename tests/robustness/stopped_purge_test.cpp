// A purge stopped by any means archives nothing twice. A termination signal (SIGTERM,
// SIGHUP, SIGINT) at any moment of the copying is acted on as F2 is: the archive is cut
// back and the work file and the journal go, before the program ends by the signal.
// A stop that no handler sees (a kill, a power cut), swept over every file operation,
// leaves files from which the next start puts every course exactly once in the course
// file or in the archive's new part, and the purge run then archives each marked
// course once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace robustness_test {
namespace {

// Identifier order ALPHA, BRAVO, CHARLIE, DELTA: from the D that starts it, the purge
// pauses one second before its first course, one for each course and one more after
// each archived one, so that ALPHA is archived at 2 s, CHARLIE at 5 s, and the closing
// note waits from 7 s on.
const std::vector<course::CourseRecord> kStored = {Course("3", "CHARLIE", true), Course("2", "BRAVO"),
                                                   Course("4", "DELTA"), Course("1", "ALPHA", true)};
const std::vector<course::CourseRecord> kArchived = {Course("0", "ZULU", true)};
const std::string kPurge = "CDDx";

FolderFiles ClubFolder() { return ClubFolderOf(kStored, kArchived); }

FolderFiles PurgedCleanly(const FolderFiles& before) { return CleanCourseRun(before, kPurge).after; }

// Every course of the course file and of what the archive holds past its old part,
// which must stand unchanged at its start.
testing::AssertionResult EachCourseOnce(const FolderFiles& now) {
  const std::string old_archive = CourseFileBytes(kArchived);
  const std::string archive = FileOf(now, "ITEM.990").value_or("");
  if (archive.compare(0, old_archive.size(), old_archive) != 0) {
    return testing::AssertionFailure() << "the archive's old part changed";
  }
  std::vector<std::string> courses =
      RecordsOf(FileOf(now, "ITEM.002").value_or("") + archive.substr(old_archive.size()));
  std::vector<std::string> wanted = RecordsOf(CourseFileBytes(kStored));
  std::sort(courses.begin(), courses.end());
  std::sort(wanted.begin(), wanted.end());
  if (courses != wanted) {
    return testing::AssertionFailure() << courses.size() << " records in the course file and the archive's new part, "
                                       << "wanted each of " << wanted.size() << " courses exactly once";
  }
  for (const char* leftover : {"ITEM.020", "ITEM.021", "ITEM.025"}) {
    if (FileOf(now, leftover)) return testing::AssertionFailure() << leftover << " is left";
  }
  return testing::AssertionSuccess();
}

struct SignalStop {
  const char* name;
  const char* script;
  bool after_swap;  // the files then stand as after the purge
};

void PrintTo(const SignalStop& stop, std::ostream* out) { *out << stop.name; }

const SignalStop kSignalStops[] = {
    {"SIGTERM before the first course", "CDD{Wait 0.5}{Signal TERM}", false},
    {"SIGHUP after one archived course", "CDD{Wait 2.5}{Signal HUP}", false},
    {"SIGINT after both archived courses", "CDD{Wait 5.5}{Signal INT}", false},
    {"SIGTERM at the last course", "CDD{Wait 6.5}{Signal TERM}", false},
    {"SIGHUP at the closing note", "CDD{Wait 9}{Signal HUP}", true},
};

class StoppedPurge : public ::testing::TestWithParam<SignalStop> {};

TEST_P(StoppedPurge, BySignalTakesBackTheCopyingThenEnds) {
  const FolderFiles before = ClubFolder();
  const FolderFiles purged = PurgedCleanly(before);
  test_support::TempFolder folder;
  LayOut(folder.path(), before);
  {
    CourseRun run(folder.path());
    EXPECT_EQ(run.Run(GetParam().script), End::kStopped);
  }
  const FolderFiles stopped = FilesIn(folder.path());
  EXPECT_TRUE(SameFiles(stopped, GetParam().after_swap ? purged : before));
  {
    CourseRun next(folder.path());
    EXPECT_EQ(next.Run(""), End::kScriptEnded);
    EXPECT_TRUE(next.ShowsMainMenu()) << next.Row(2);
  }
  EXPECT_TRUE(SameFiles(FilesIn(folder.path()), stopped));
  {
    CourseRun next(folder.path());
    EXPECT_EQ(next.Run(kPurge), End::kScriptEnded);
  }
  EXPECT_TRUE(SameFiles(FilesIn(folder.path()), purged));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedPurge, ::testing::ValuesIn(kSignalStops), [](const auto& test) {
  std::string name = test.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

// A stop where no handler runs: the process killed, or the machine's power cut, which
// also loses what the purge wrote to its work file and archive since their last flush.
struct UnhandledStop {
  const char* name;
  void (platform::headless::FaultyFiles::*stop_at)(int nth);
};

void PrintTo(const UnhandledStop& stop, std::ostream* out) { *out << stop.name; }

const UnhandledStop kUnhandledStops[] = {
    {"Kill", &platform::headless::FaultyFiles::EndProcessAt},
    {"PowerCut", &platform::headless::FaultyFiles::CutPowerAt},
};

class UnhandledStopOfPurge : public ::testing::TestWithParam<UnhandledStop> {};

TEST_P(UnhandledStopOfPurge, AtEveryFileOperationTheNextStartPutsEachCourseOnce) {
  const FolderFiles before = ClubFolder();
  const FolderFiles purged = PurgedCleanly(before);
  const int operations = CleanCourseRun(before, kPurge).operations;
  int journals_left = 0;
  for (int nth = 1; nth <= operations; ++nth) {
    SCOPED_TRACE("the stop comes at file operation " + std::to_string(nth));
    test_support::TempFolder folder;
    LayOut(folder.path(), before);
    {
      CourseRun run(folder.path());
      (run.machine.files.*GetParam().stop_at)(nth);
      ASSERT_EQ(run.Run(kPurge), End::kProcessEnded);
    }
    journals_left += FileOf(FilesIn(folder.path()), "ITEM.021") ? 1 : 0;
    {
      CourseRun next(folder.path());
      ASSERT_EQ(next.Run(""), End::kScriptEnded);
      EXPECT_TRUE(next.ShowsMainMenu()) << next.Row(2);
    }
    EXPECT_TRUE(EachCourseOnce(FilesIn(folder.path())));
    {
      CourseRun next(folder.path());
      ASSERT_EQ(next.Run(kPurge), End::kScriptEnded);
    }
    EXPECT_TRUE(SameFiles(FilesIn(folder.path()), purged));
  }
  // The sweep stopped the purge while the journal stood, during the copying and the swap.
  EXPECT_GT(journals_left, 10);
}

INSTANTIATE_TEST_SUITE_P(Stops, UnhandledStopOfPurge, ::testing::ValuesIn(kUnhandledStops),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace robustness_test
