// Failing files, tried at every step: each course operation and the start-up program's
// settings write is run once cleanly to count its file operations, then again with
// each of those operations failing in turn (disk full, I/O error, permission denied).
// After every failure the program shows its report, and the files stand as before the
// operation or as after it; a purge stands at one of its stages, from which the next
// start restores every course. Nothing is half-written, nothing is lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace robustness_test {
namespace {

constexpr int kFailures[] = {61, 57, 70};  // disk full, device I/O error, permission denied

// Stored out of identifier order, two marked, and an archive from an earlier purge.
const std::vector<course::CourseRecord> kStored = {Course("3", "CHARLIE", true), Course("2", "BRAVO"),
                                                   Course("4", "DELTA"), Course("1", "ALPHA", true)};
const std::vector<course::CourseRecord> kArchived = {Course("0", "ZULU", true)};

FolderFiles ClubFolder() { return ClubFolderOf(kStored, kArchived); }

struct CourseOperation {
  const char* name;
  std::string script;  // from the start to the main menu after the operation
};

void PrintTo(const CourseOperation& operation, std::ostream* out) { *out << operation.name; }

// The operations that leave the files as they were or as they are after them. The
// purge, which goes through stages, is tried on its own below.
const CourseOperation kOperations[] = {
    {"Add", "CAA5{Enter}ECHO{Enter}FIFTH TOWN{Enter}Yx"},
    {"Mark", "CB{PgDn}MQ"},
    {"Change", "CC2{Enter}N{Enter}BRAVO TWO{Enter}{Enter}S"},
    {"Correct", "CR2{Enter}R3{Enter}72{Enter}YS"},
};
const std::string kPurge = "CDDx";

// The clean run: its file operations and the files it leaves.
struct CleanRun {
  int operations = 0;
  FolderFiles after;
};

CleanRun RunCleanly(const FolderFiles& before, const std::string& script) {
  test_support::TempFolder folder;
  LayOut(folder.path(), before);
  CourseRun run(folder.path());
  EXPECT_EQ(run.Run(script), End::kScriptEnded);
  EXPECT_TRUE(run.ShowsMainMenu()) << run.Row(2);
  return {run.machine.files.operations(), FilesIn(folder.path())};
}

class FailingFiles : public ::testing::TestWithParam<CourseOperation> {};

TEST_P(FailingFiles, EveryFailureIsReportedAndLeavesTheFilesBeforeOrAfter) {
  const FolderFiles before = ClubFolder();
  const CleanRun clean = RunCleanly(before, GetParam().script);
  ASSERT_FALSE(SameFiles(clean.after, before)) << "the operation changed nothing";
  ASSERT_GT(clean.operations, 10);
  int as_before = 0;
  int as_after = 0;
  for (int nth = 1; nth <= clean.operations; ++nth) {
    for (int number : kFailures) {
      SCOPED_TRACE("file operation " + std::to_string(nth) + " failing with " + std::to_string(number));
      test_support::TempFolder folder;
      LayOut(folder.path(), before);
      {
        CourseRun run(folder.path());
        run.machine.FailOperation(nth, number);
        ASSERT_EQ(run.Run(GetParam().script), End::kScriptEnded);
        EXPECT_EQ(run.FlashNumber(), number) << run.Row(10);
      }
      const FolderFiles now = FilesIn(folder.path());
      as_before += SameFiles(now, before) ? 1 : 0;
      as_after += SameFiles(now, clean.after) ? 1 : 0;
      EXPECT_TRUE(SameFiles(now, before) || SameFiles(now, clean.after)) << SameFiles(now, before).message();
    }
  }
  // The sweep stopped the operation both before its write and after it.
  EXPECT_GT(as_before, 0);
  EXPECT_GT(as_after, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, FailingFiles, ::testing::ValuesIn(kOperations),
                         [](const auto& test) { return std::string(test.param.name); });

// The purge's stages, as its files stand on the disk.
enum class PurgeStage { kBefore, kCopying, kFirstRenamed, kSecondRenamed, kDone };

std::string Joined(const std::vector<std::string>& records) {
  std::string bytes;
  for (const auto& record : records) bytes += record;
  return bytes;
}

// Which stage the files stand at, if any. `kept` and `removed` are the courses the
// purge keeps and archives, in the order it writes them.
std::optional<PurgeStage> StageOf(const FolderFiles& now, const FolderFiles& before,
                                  const std::vector<std::string>& kept, const std::vector<std::string>& removed) {
  const auto course_file = FileOf(now, "ITEM.002");
  const auto work = FileOf(now, "ITEM.020");
  const auto old = FileOf(now, "ITEM.025");
  const auto archive = FileOf(now, "ITEM.990");
  const std::string old_course_file = *FileOf(before, "ITEM.002");
  const std::string old_archive = *FileOf(before, "ITEM.990");
  const std::string new_course_file = Joined(kept);
  const std::string complete_archive = old_archive + Joined(removed);
  if (FileOf(now, "ITEM.003") != FileOf(before, "ITEM.003")) return std::nullopt;
  for (const auto& [name, bytes] : now) {
    // The purge's journal may stand at any stage: the next start clears it.
    if (name != "ITEM.002" && name != "ITEM.003" && name != "ITEM.020" && name != "ITEM.021" && name != "ITEM.025" &&
        name != "ITEM.990") {
      return std::nullopt;
    }
  }
  const bool archive_complete = archive == complete_archive;
  if (course_file == old_course_file && !work && !old && archive == old_archive) return PurgeStage::kBefore;
  if (course_file == old_course_file && work && !old && archive) {
    // Copying: the work file and the archive grown by what was copied so far.
    const bool work_prefix = Joined(kept).compare(0, work->size(), *work) == 0;
    const bool archive_prefix =
        complete_archive.compare(0, archive->size(), *archive) == 0 && archive->size() >= old_archive.size();
    if (work_prefix && archive_prefix) return PurgeStage::kCopying;
  }
  if (!course_file && work == new_course_file && old == old_course_file && archive_complete) {
    return PurgeStage::kFirstRenamed;
  }
  if (course_file == new_course_file && !work && old == old_course_file && archive_complete) {
    return PurgeStage::kSecondRenamed;
  }
  if (course_file == new_course_file && !work && !old && archive_complete) return PurgeStage::kDone;
  return std::nullopt;
}

TEST(FailingFilesPurge, EveryFailureLeavesAStageFromWhichTheNextStartRestoresEveryCourse) {
  const FolderFiles before = ClubFolder();
  const CleanRun clean = RunCleanly(before, kPurge);
  // The purge writes the kept and the archived courses in identifier order.
  const std::vector<std::string> kept = {RecordBytes(kStored[1]), RecordBytes(kStored[2])};
  const std::vector<std::string> removed = {RecordBytes(kStored[3]), RecordBytes(kStored[0])};
  ASSERT_EQ(StageOf(clean.after, before, kept, removed), PurgeStage::kDone) << SameFiles(clean.after, before).message();

  std::vector<std::string> every_course = RecordsOf(CourseFileBytes(kStored) + CourseFileBytes(kArchived));
  std::sort(every_course.begin(), every_course.end());
  std::set<PurgeStage> stages;
  for (int nth = 1; nth <= clean.operations; ++nth) {
    for (int number : kFailures) {
      SCOPED_TRACE("file operation " + std::to_string(nth) + " failing with " + std::to_string(number));
      test_support::TempFolder folder;
      LayOut(folder.path(), before);
      {
        CourseRun run(folder.path());
        run.machine.FailOperation(nth, number);
        ASSERT_EQ(run.Run(kPurge), End::kScriptEnded);
        EXPECT_EQ(run.FlashNumber(), number) << run.Row(10);
      }
      const auto stage = StageOf(FilesIn(folder.path()), before, kept, removed);
      EXPECT_TRUE(stage.has_value()) << SameFiles(FilesIn(folder.path()), before).message();
      if (stage) stages.insert(*stage);
      {
        CourseRun next(folder.path());
        ASSERT_EQ(next.Run(""), End::kScriptEnded);
        EXPECT_TRUE(next.ShowsMainMenu()) << next.Row(2);
      }
      const FolderFiles after_start = FilesIn(folder.path());
      std::vector<std::string> courses =
          RecordsOf(FileOf(after_start, "ITEM.002").value_or("") + FileOf(after_start, "ITEM.990").value_or(""));
      std::sort(courses.begin(), courses.end());
      EXPECT_TRUE(courses == every_course) << courses.size() << " records in ITEM.002 and ITEM.990, wanted each of "
                                           << every_course.size() << " courses exactly once";
    }
  }
  // The sweep stopped the purge before it began, between its renames and after them.
  EXPECT_EQ(stages, (std::set<PurgeStage>{PurgeStage::kBefore, PurgeStage::kFirstRenamed, PurgeStage::kSecondRenamed,
                                          PurgeStage::kDone}));
}

// Every failure either ends the program, leaving no file or the whole file, or is
// shown, the program waiting for a key (the run ends there): the folder probe at the
// first-run window and the write of the accepted review, whose error box leads back to
// the review.
TEST(FailingFilesSettings, EveryFailureIsFatalOrShownAndLeavesNoFileOrTheWholeFile) {
  FolderFiles after;
  int operations = 0;
  {
    test_support::TempFolder folder;
    StartupRun run(folder.path());
    ASSERT_EQ(run.Run(kFirstRunToSettings), End::kExit);
    operations = run.machine.files.operations();
    after = FilesIn(folder.path());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(settings::ReadSettings(run.machine.real_files) == ClubSettings());
  }
  ASSERT_GE(operations, 2);
  for (int number : kFailures) {
    std::set<int> shown;
    for (int nth = 1; nth <= operations; ++nth) {
      SCOPED_TRACE("file operation " + std::to_string(nth) + " failing with " + std::to_string(number));
      test_support::TempFolder folder;
      StartupRun run(folder.path());
      run.machine.FailOperation(nth, number);
      const End end = run.Run(kFirstRunToSettings);
      const FolderFiles now = FilesIn(folder.path());
      if (end == End::kScriptEnded) {
        shown.insert(nth);
      } else {
        EXPECT_EQ(end, End::kFailure);
        EXPECT_EQ(run.fatal, number);
      }
      EXPECT_TRUE(now.empty() || SameFiles(now, after)) << SameFiles(now, after).message();
    }
    EXPECT_EQ(shown.size(), 2u) << "failure " << number << ": the probe and the review's write";
  }
}

}  // namespace
}  // namespace robustness_test
