// On Linux alone, as under Wine the file operations of these thousands of runs would
// take minutes; on Windows the restore's failure sweep holds its files to the same steps.
//
// A restore stopped at any of its file operations: failed there and the power cut after
// it, killed there, or the power cut there, which besides loses the changes of the
// folder's names since its last flush. `MODD check` then tells a restore or a purge
// still pending and exits 1; and after the next start (MODC's start, or a MODD command
// that takes the folder) the folder holds the club's files as they were or as the
// backup holds them, byte for byte, with no temporary name left and no course both in
// the course file and in the archive, and an archive of what the folder held only when
// the backup's files are in place. The folders: a clean one, one with a purge cut short
// at each of its own operations, and one of 999 courses.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "archive/machine_backups.h"
#include "course/course_file.h"
#include "course/purge_journal.h"
#include "course/restore_record.h"
#include "platform/headless/faulty_files.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::Course;
using robustness_test::CourseFileBytes;
using robustness_test::CourseRun;
using robustness_test::Courses;
using robustness_test::End;
using robustness_test::FileOf;
using robustness_test::FilesIn;
using robustness_test::FolderFiles;
using robustness_test::LayOut;
using robustness_test::SameFiles;

// The backup restored, named as one of the machine's, in a store of its own.
const std::string kBackup = BackupNamed("TEEWISE-2026-12-20-101500");

enum class Stop { kFailThenPowerCut, kKill, kPowerCut };
enum class NextStart { kCourseProgram, kDataCommand };

const char* NameOf(Stop stop) {
  switch (stop) {
    case Stop::kFailThenPowerCut: return "FailThenPowerCut";
    case Stop::kKill: return "Kill";
    default: return "PowerCut";
  }
}

void PrintTo(Stop stop, std::ostream* out) { *out << NameOf(stop); }

// The files of a folder without the archives in it.
FolderFiles WithoutArchives(FolderFiles files) {
  std::erase_if(files, [](const auto& file) { return file.first.starts_with("TEEWISE-"); });
  return files;
}

FolderFiles ArchivesIn(const FolderFiles& files) {
  FolderFiles archives;
  for (const auto& file : files) {
    if (file.first.starts_with("TEEWISE-")) archives.push_back(file);
  }
  return archives;
}

// The club's files of a folder (ITEM. and three digits), as an archive holds them.
FolderFiles ClubFilesOf(const FolderFiles& files) {
  FolderFiles club;
  for (const auto& file : files) {
    if (file.first.starts_with("ITEM.")) club.push_back(file);
  }
  return club;
}

FolderFiles MembersOf(const std::string& archive) {
  FolderFiles members;
  for (const auto& item : archives::MachineBackups().Unpack(archive, {1000, std::size_t{64} << 20})) {
    members.emplace_back(item.member.name, item.member.bytes);
  }
  return members;
}

std::set<std::string> IdentifiersIn(const std::string& bytes) {
  std::set<std::string> identifiers;
  for (const auto& record : robustness_test::RecordsOf(bytes)) identifiers.insert(record.substr(0, 4));
  return identifiers;
}

testing::AssertionResult NoCourseTwice(const FolderFiles& files) {
  const auto stored = IdentifiersIn(FileOf(files, course::kCourseFileName).value_or(""));
  for (const auto& archived : IdentifiersIn(FileOf(files, course::kArchiveFileName).value_or(""))) {
    if (stored.contains(archived)) {
      return testing::AssertionFailure() << "course \"" << archived << "\" is in the course file and the archive";
    }
  }
  return testing::AssertionSuccess();
}

// Runs the next start over `folder`: MODC to its main menu, or a MODD backup, which
// takes the folder as every MODD command that writes does.
void StartNext(const std::string& folder, NextStart next) {
  if (next == NextStart::kCourseProgram) {
    CourseRun run(folder);
    ASSERT_EQ(run.Run(""), End::kScriptEnded);
    EXPECT_TRUE(run.ShowsMainMenu()) << run.Row(2);
  } else {
    test_support::TempFolder store;
    DataRun run(folder);
    EXPECT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  }
}

// The backup restored over a club folder, and the two stages a stopped restore may
// leave it in once the next start has settled it.
class RestoreSweep {
 public:
  RestoreSweep(const FolderFiles& before, const FolderFiles& backup) : before_(before) {
    std::vector<archives::ArchiveMember> members;
    for (const auto& [name, bytes] : backup) members.push_back({name, bytes, 0660, 661'000'000, 0});
    store_.Write(kBackup, archives::PackInMemory(archives::MachineBackups(), members));
    for (const NextStart next : {NextStart::kCourseProgram, NextStart::kDataCommand}) {
      test_support::TempFolder folder;
      LayOut(folder.path(), before);
      StartNext(folder.path(), next);
      settled_[static_cast<int>(next)] = FilesIn(folder.path());
      EXPECT_TRUE(NoCourseTwice(settled_[static_cast<int>(next)]));
    }
    test_support::TempFolder folder;
    LayOut(folder.path(), before);
    DataRun run(folder.path());
    EXPECT_EQ(run.Run(Command()), 0) << run.err.str();
    operations_ = run.files.operations();
    restored_ = WithoutArchives(FilesIn(folder.path()));
    EXPECT_TRUE(SameFiles(ClubFilesOf(restored_), backup));
  }

  int operations() const { return operations_; }

  // The restore stopped at its `nth` operation by `stop`, then the check, then the next
  // start, over a folder of its own.
  void StopAt(int nth, Stop stop, NextStart next) const {
    SCOPED_TRACE(std::string(NameOf(stop)) + " at file operation " + std::to_string(nth) + " of " +
                 std::to_string(operations_) + (next == NextStart::kCourseProgram ? ", then MODC" : ", then MODD"));
    test_support::TempFolder folder;
    LayOut(folder.path(), before_);
    {
      DataRun run(folder.path());
      try {
        if (stop == Stop::kFailThenPowerCut) {
          run.files.FailOperation(nth, pc::error::kDeviceIoError);
          EXPECT_EQ(run.Run(Command()), pc::error::kDeviceIoError) << run.out.str();
          run.files.CutPowerNow();
        } else {
          if (stop == Stop::kKill) run.files.EndProcessAt(nth);
          if (stop == Stop::kPowerCut) run.files.CutPowerAt(nth);
          run.Run(Command());
          ADD_FAILURE() << "the restore ran past its stop";
        }
      } catch (const platform::headless::ProcessEnded&) {
      }
    }
    const FolderFiles stopped = FilesIn(folder.path());
    ExpectCheckTells(folder.path(), stopped);
    StartNext(folder.path(), next);
    const FolderFiles now = FilesIn(folder.path());
    const FolderFiles& settled = settled_[static_cast<int>(next)];
    EXPECT_TRUE(NoCourseTwice(now));
    if (SameFiles(WithoutArchives(now), WithoutArchives(settled))) {
      // As it was: the archive of what it held is gone with the rest of the restore.
      EXPECT_TRUE(SameFiles(ArchivesIn(now), ArchivesIn(settled)));
    } else {
      EXPECT_TRUE(SameFiles(WithoutArchives(now), restored_)) << "neither as it was nor the backup's";
      const FolderFiles archives = ArchivesIn(now);
      ASSERT_EQ(archives.size(), 1u);
      EXPECT_TRUE(SameFiles(MembersOf(archives.front().second), ClubFilesOf(settled)));
    }
  }

 private:
  std::vector<std::string> Command() const { return {"restore", store_.PathOf(kBackup)}; }

  // Before any start: a restore or a purge still pending is told, and the check exits 1.
  static void ExpectCheckTells(const std::string& folder, const FolderFiles& stopped) {
    DataRun check(folder);
    const int code = check.Run({"check"});
    const std::string report = "\n" + check.out.str();
    if (FileOf(stopped, course::kRestoreRecordFileName)) {
      EXPECT_EQ(code, 1) << report;
      EXPECT_NE(report.find("\nITEM.022: is the record of a restore "), std::string::npos) << report;
    }
    if (FileOf(stopped, course::kPurgeJournalFileName)) {
      EXPECT_EQ(code, 1) << report;
      EXPECT_NE(report.find("\nITEM.021: is the journal of a purge cut short"), std::string::npos) << report;
    }
    EXPECT_TRUE(SameFiles(FilesIn(folder), stopped));
  }

  FolderFiles before_;
  test_support::TempFolder store_;
  FolderFiles settled_[2];
  FolderFiles restored_;
  int operations_ = 0;
};

// The backup: other courses, the same settings, a club file the folder lacks.
FolderFiles Backup(const FolderFiles& settings) {
  FolderFiles backup = settings;
  backup.emplace_back(course::kCourseFileName, CourseFileBytes({Course("6", "FOXTROT"), Course("5", "ECHO", true)}));
  backup.emplace_back("ITEM.101", "a club file the folder lacks");
  backup.emplace_back(course::kArchiveFileName, CourseFileBytes({Course("7", "GOLF", true)}));
  std::sort(backup.begin(), backup.end());
  return backup;
}

// A club folder of `stored` and `archived` courses, with a club file the backup does
// not hold and a file that is none of the club's.
FolderFiles ClubFolder(const Courses& stored, const Courses& archived) {
  FolderFiles folder = robustness_test::ClubFolderOf(stored, archived);
  folder.emplace_back("ITEM.100", "a club file the backup does not hold");
  folder.emplace_back("notes.txt", "not the club's");
  std::sort(folder.begin(), folder.end());
  return folder;
}

FolderFiles SettingsOf(const FolderFiles& folder) { return {{"ITEM.003", FileOf(folder, "ITEM.003").value_or("")}}; }

const Courses kStored = {Course("3", "CHARLIE", true), Course("2", "BRAVO"), Course("4", "DELTA"),
                         Course("1", "ALPHA", true)};
const Courses kArchived = {Course("0", "ZULU", true)};

Courses ManyCourses(int count) {
  Courses courses;
  for (int i = 1; i <= count; ++i)
    courses.push_back(Course("A" + std::to_string(i), "COURSE " + std::to_string(i), i % 7 == 0));
  return courses;
}

class StoppedRestore : public ::testing::TestWithParam<Stop> {};

TEST_P(StoppedRestore, OfACleanFolderLeavesItAsItWasOrTheBackups) {
  const FolderFiles before = ClubFolder(kStored, kArchived);
  const RestoreSweep sweep(before, Backup(SettingsOf(before)));
  ASSERT_GT(sweep.operations(), 30);
  for (int nth = 1; nth <= sweep.operations(); ++nth) {
    sweep.StopAt(nth, GetParam(), nth % 2 == 0 ? NextStart::kCourseProgram : NextStart::kDataCommand);
  }
}

// 999 courses, whose files the restore reads, packs and writes whole: every third
// operation, each stop in turn.
TEST_P(StoppedRestore, OfAFolderOf999CoursesLeavesItAsItWasOrTheBackups) {
  const FolderFiles before = ClubFolder(ManyCourses(999), kArchived);
  const RestoreSweep sweep(before, Backup(SettingsOf(before)));
  for (int nth = 1 + static_cast<int>(GetParam()); nth <= sweep.operations(); nth += 3) {
    sweep.StopAt(nth, GetParam(), nth % 2 == 0 ? NextStart::kCourseProgram : NextStart::kDataCommand);
  }
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedRestore,
                         ::testing::Values(Stop::kFailThenPowerCut, Stop::kKill, Stop::kPowerCut),
                         [](const auto& named) { return std::string(NameOf(named.param)); });

// The purge stopped at its `nth` file operation (killed at odd ones, the power cut at
// even ones), then the restore stopped at each of its own, the stops in turn.
class RestoreOverAStoppedPurge : public ::testing::TestWithParam<int> {};

const std::string kPurge = "CDDx";

int PurgeOperations() {
  static const int operations = robustness_test::CleanCourseRun(ClubFolder(kStored, kArchived), kPurge).operations;
  return operations;
}

TEST_P(RestoreOverAStoppedPurge, SettlesThePurgeFirstAndLeavesTheFolderAsItWasOrTheBackups) {
  const int purge_stop = GetParam();
  FolderFiles before;
  {
    test_support::TempFolder folder;
    LayOut(folder.path(), ClubFolder(kStored, kArchived));
    CourseRun run(folder.path());
    if (purge_stop % 2 == 1) {
      run.machine.files.EndProcessAt(purge_stop);
    } else {
      run.machine.files.CutPowerAt(purge_stop);
    }
    ASSERT_EQ(run.Run(kPurge), End::kProcessEnded);
    before = FilesIn(folder.path());
  }
  const RestoreSweep sweep(before, Backup(SettingsOf(before)));
  const Stop stops[] = {Stop::kFailThenPowerCut, Stop::kKill, Stop::kPowerCut};
  for (int nth = 1; nth <= sweep.operations(); ++nth) {
    sweep.StopAt(nth, stops[(nth + purge_stop) % 3],
                 (nth + purge_stop) % 2 == 0 ? NextStart::kCourseProgram : NextStart::kDataCommand);
  }
}

std::vector<int> PurgeStops() {
  std::vector<int> stops;
  for (int nth = 1; nth <= PurgeOperations(); ++nth) stops.push_back(nth);
  return stops;
}

INSTANTIATE_TEST_SUITE_P(PurgeStops, RestoreOverAStoppedPurge, ::testing::ValuesIn(PurgeStops()));

}  // namespace
}  // namespace data_test
