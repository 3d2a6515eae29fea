// The machine's power cut at every file operation of the purge and of the settings
// write, losing what a real power cut loses: the changes of the folder's names since
// its last flush, and what was appended to a file since its last flush. The files stand
// as one stage or the other: the purge done or not done (once the next start has
// tidied up, and that tidying survives a power cut of its own), the settings there
// whole or not there; and what a run reported done survives a power cut after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace robustness_test {
namespace {

const Courses kStored = {Course("3", "CHARLIE", true), Course("2", "BRAVO"), Course("4", "DELTA"),
                         Course("1", "ALPHA", true)};
const Courses kArchived = {Course("0", "ZULU", true)};
const std::string kPurge = "CDDx";

// Which of the two stages the files stand as; none when they stand as neither.
enum class Stage { kBefore, kPurged, kNeither };

Stage StageOf(const FolderFiles& now, const FolderFiles& before, const FolderFiles& purged) {
  if (SameFiles(now, before)) return Stage::kBefore;
  if (SameFiles(now, purged)) return Stage::kPurged;
  ADD_FAILURE() << "neither before the purge (" << SameFiles(now, before).message() << ") nor after it ("
                << SameFiles(now, purged).message() << ")";
  return Stage::kNeither;
}

TEST(PowerCutOfPurge, AtEveryFileOperationLeavesThePurgeDoneOrNotDone) {
  const FolderFiles before = ClubFolderOf(kStored, kArchived);
  const auto [purged, operations] = CleanCourseRun(before, kPurge);
  bool done = false;
  // One past the last operation: the cut comes once the purge has shown its closing note.
  for (int nth = 1; nth <= operations + 1; ++nth) {
    SCOPED_TRACE("the power is cut at file operation " + std::to_string(nth));
    test_support::TempFolder folder;
    LayOut(folder.path(), before);
    {
      CourseRun run(folder.path());
      run.machine.files.CutPowerAt(nth);
      const End end = run.Run(kPurge);
      if (nth > operations) {
        ASSERT_EQ(end, End::kScriptEnded);
        run.machine.files.CutPowerNow();
      } else {
        ASSERT_EQ(end, End::kProcessEnded);
      }
    }
    {
      // The next start tidies up; what it did is on the disk when it shows the menu.
      CourseRun next(folder.path());
      ASSERT_EQ(next.Run(""), End::kScriptEnded);
      EXPECT_TRUE(next.ShowsMainMenu()) << next.Row(2);
      next.machine.files.CutPowerNow();
    }
    const Stage stage = StageOf(FilesIn(folder.path()), before, purged);
    // Once a cut leaves the purge done, every later one does.
    if (done) {
      EXPECT_EQ(stage, Stage::kPurged);
    }
    done = done || stage == Stage::kPurged;
    if (nth > operations) {
      EXPECT_EQ(stage, Stage::kPurged) << "the purge showed its closing note";
    }
    {
      CourseRun next(folder.path());
      ASSERT_EQ(next.Run(stage == Stage::kPurged ? "" : kPurge), End::kScriptEnded);
    }
    EXPECT_TRUE(SameFiles(FilesIn(folder.path()), purged));
  }
}

TEST(PowerCutOfSettingsWrite, AtEveryFileOperationLeavesNoSettingsOrTheWholeFile) {
  FolderFiles written;
  int operations = 0;
  {
    test_support::TempFolder folder;
    StartupRun run(folder.path());
    ASSERT_EQ(run.Run(kFirstRunToSettings), End::kExit);
    operations = run.machine.files.operations();
    written = FilesIn(folder.path());
    ASSERT_EQ(written.size(), 1u);
  }
  for (int nth = 1; nth <= operations + 1; ++nth) {
    SCOPED_TRACE("the power is cut at file operation " + std::to_string(nth));
    test_support::TempFolder folder;
    {
      StartupRun run(folder.path());
      run.machine.files.CutPowerAt(nth);
      const End end = run.Run(kFirstRunToSettings);
      if (nth > operations) {
        ASSERT_EQ(end, End::kExit);
        run.machine.files.CutPowerNow();
      } else {
        ASSERT_EQ(end, End::kProcessEnded);
      }
    }
    const FolderFiles now = FilesIn(folder.path());
    if (nth > operations) {
      EXPECT_TRUE(SameFiles(now, written)) << "the program ended after writing the settings";
    } else {
      EXPECT_TRUE(now.empty() || SameFiles(now, written)) << SameFiles(now, written).message();
    }
    // The next start runs the setup again or finds the settings, whichever stands.
    StartupRun next(folder.path());
    ASSERT_EQ(next.Run(""), End::kScriptEnded);
    EXPECT_TRUE(now.empty() ? next.ShowsFirstRunWindow() : next.ShowsSuiteMenu());
  }
}

}  // namespace
}  // namespace robustness_test
