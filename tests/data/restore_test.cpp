// The restore of a backup: backed up, damaged and restored, the club's files come back
// byte for byte, what the folder held kept in an archive of its own; an archive that
// holds anything but the club's files, in either machine's format, is refused with
// nothing written; refused while the course program works in the folder; and any file
// operation that fails leaves the folder as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native_files.h"
#include "tests/data/archive_bytes.h"
#include "tests/data/data_run.h"
#include "tests/data/failure_sweep.h"
#include "tests/data/hostile_archives.h"
#include "tests/data/restored_club.h"
#include "tests/robustness/robustness_fixture.h"

namespace data_test {
namespace {

using robustness_test::FilesIn;
using robustness_test::SameFiles;

// The purge's journal left beside the damage protects nothing: it is settled, and gone,
// before the restore keeps what the folder holds.
TEST_F(RestoredClub, BackupDamageRestoreGivesTheFilesBackByteForByte) {
  Damage();
  auto damaged = ClubFilesIn(club.path());
  std::erase_if(damaged, [](const auto& file) { return file.first == course::kPurgeJournalFileName; });
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"restore", store.PathOf(kBackup)}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(), "Kept the club's files as they were in " + std::string(kBackup) +
                               ": ITEM.002 ITEM.003\n"
                               "Restored ITEM.002 ITEM.003 ITEM.990 from " +
                               store.PathOf(kBackup) + "\n");
  EXPECT_TRUE(SameFiles(ClubFilesIn(club.path()), backed_up));
  // The files it replaced are in an archive of their own, which restores them in turn.
  ASSERT_TRUE(club.Exists(kBackup));
  run.clock.Advance(1000);
  ASSERT_EQ(run.Run({"restore", club.PathOf(kBackup)}), 0) << run.err.str();
  EXPECT_TRUE(SameFiles(ClubFilesIn(club.path()), damaged));
}

TEST_F(RestoredClub, RefusedWhileTheCourseProgramWorksInTheFolder) {
  Damage();
  const auto before = FilesIn(club.path());
  const auto native_files = platform::OpenNativeFiles(club.path());
  platform::FileSystem& course_program = *native_files;
  course_program.LockFolder();
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"restore", store.PathOf(kBackup)}), 70);
  EXPECT_EQ(run.err.str(),
            "MODD: the club folder is in use by another program of the suite; try again when it has ended: nothing "
            "restored (error 70)\n");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

class FailingRestore : public RestoredClub, public ::testing::WithParamInterface<FailureKind> {};

// Every file operation of a restore, failed in turn: the folder is left as it was, the
// archive of what it held included, and the failure told on one line.
TEST_P(FailingRestore, AtAnyOperationLeavesTheFolderAsItWas) {
  DamageClubFiles();
  const std::string archive = store.PathOf(kBackup);
  SweepFailures(
      club.path(), FilesIn(club.path()),
      [&](const std::string&) {
        return std::vector<std::string>{"restore", archive};
      },
      GetParam().number, 8);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailingRestore, ::testing::ValuesIn(FailureKinds()),
                         [](const auto& named) { return std::string(named.param.name); });

// The same archives as a careless or hostile writer makes them, by hand, in either
// format, for the readers of both machines; a zip has no hard link.
struct Made {
  const char* name;
  std::string (*make)(const std::vector<Entry>& entries);
  bool hard_links;
};

const Made kMakers[] = {{"TarGz", TarGzOf, true}, {"Zip", ZipOf, false}};

struct MadeHostile {
  std::string name;
  std::string archive;
  std::string reason;
};

void PrintTo(const MadeHostile& hostile, std::ostream* out) { *out << hostile.name; }

std::vector<MadeHostile> MadeHostileArchives() {
  std::vector<MadeHostile> archives;
  for (const Made& made : kMakers) {
    for (const Hostile& hostile : HostileArchives(made.make)) {
      if (!made.hard_links && hostile.hard_link) continue;
      archives.push_back({std::string(made.name) + hostile.name, hostile.archive, hostile.reason});
    }
  }
  return archives;
}

class MadeHostileArchive : public RestoredClub, public ::testing::WithParamInterface<MadeHostile> {};

TEST_P(MadeHostileArchive, IsRefusedWithNothingWritten) {
  ExpectRefused(club, store, GetParam().archive, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Archives, MadeHostileArchive, ::testing::ValuesIn(MadeHostileArchives()),
                         [](const auto& named) { return named.param.name; });

}  // namespace
}  // namespace data_test
