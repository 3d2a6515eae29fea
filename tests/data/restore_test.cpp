// The restore of a backup: backed up, damaged and restored, the club's files come back
// byte for byte, what the folder held kept in an archive of its own; an archive that
// holds anything but the club's files, in either machine's format, is refused with
// nothing written; refused while the course program works in the folder; and any file
// operation that fails leaves the folder as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_command.h"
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

// A hand-made archive whose members stand out of their names' order, in either format:
// restored whole, and told in the names' order, as every listing of the club's files is.
TEST_F(RestoredClub, AnArchiveOutOfOrderIsRestoredAndToldInTheNamesOrder) {
  const std::string courses = club.Read(course::kCourseFileName);
  const std::string settings = club.Read("ITEM.003");
  const std::string archived = club.Read(course::kArchiveFileName);
  for (const Made& made : kMakers) {
    SCOPED_TRACE(made.name);
    DamageClubFiles();
    store.Write("by-hand", made.make({File(course::kArchiveFileName, archived), File("ITEM.003", settings),
                                      File(course::kCourseFileName, courses)}));
    DataRun run(club.path());
    ASSERT_EQ(run.Run({"restore", store.PathOf("by-hand")}), 0) << run.err.str();
    const std::string kept = run.out.str().substr(0, run.out.str().find('\n') + 1);
    EXPECT_EQ(run.out.str(), kept + "Restored ITEM.002 ITEM.003 ITEM.990 from " + store.PathOf("by-hand") + "\n");
    EXPECT_EQ(club.Read(course::kCourseFileName), courses);
    EXPECT_EQ(club.Read("ITEM.003"), settings);
    EXPECT_EQ(club.Read(course::kArchiveFileName), archived);
  }
}

// The files of the data command with every change of the folder's names and every flush
// of the folder noted in order, as far as they change the disk: a file written whole,
// a rename, a removal, the leftovers removed, a folder flush.
class NamesLedger : public platform::FileSystem {
 public:
  explicit NamesLedger(platform::FileSystem& files) : files_(files) {}
  std::vector<std::string> lines;

  int OpenRecords(const std::string& name, int record_length, platform::Flushing flushing) override {
    return files_.OpenRecords(name, record_length, flushing);
  }
  int CreateRecords(const std::string& name, int record_length, platform::Flushing flushing) override {
    lines.push_back("create " + name);
    return files_.CreateRecords(name, record_length, flushing);
  }
  void ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) override {
    files_.ReadRecord(file, number, record);
  }
  void ReadRecords(int file, std::int64_t first, std::span<std::uint8_t> records) override {
    files_.ReadRecords(file, first, records);
  }
  void WriteRecord(int file, std::int64_t number, std::span<const std::uint8_t> record) override {
    files_.WriteRecord(file, number, record);
  }
  std::int64_t Length(int file) override { return files_.Length(file); }
  void Truncate(int file, std::int64_t bytes) override { files_.Truncate(file, bytes); }
  void Flush(int file) override { files_.Flush(file); }
  void CloseAll() override { files_.CloseAll(); }
  std::string ReadText(const std::string& name, std::size_t limit) override { return files_.ReadText(name, limit); }
  std::string ReadTextAt(const std::string& name, std::int64_t offset, std::size_t limit) override {
    return files_.ReadTextAt(name, offset, limit);
  }
  void ReplaceText(const std::string& name, std::string_view content, unsigned mode) override {
    lines.push_back("replace " + name);
    files_.ReplaceText(name, content, mode);
  }
  void WriteNewText(const std::string& name, std::string_view content, unsigned mode,
                    const std::optional<platform::FileTime>& modified) override {
    lines.push_back("write " + name);
    files_.WriteNewText(name, content, mode, modified);
  }
  void ProbeReplace(const std::string& name) override { files_.ProbeReplace(name); }
  void RemoveReplaceLeftovers(const std::string& name) override { files_.RemoveReplaceLeftovers(name); }
  void RemoveLeftovers(const std::function<bool(std::string_view)>& leftover) override {
    std::string removed;
    for (const auto& entry : files_.ListFolder()) {
      if (leftover(entry.name)) removed += " " + entry.name;
    }
    if (!removed.empty()) lines.push_back("remove leftovers" + removed);
    files_.RemoveLeftovers(leftover);
  }
  std::string FolderPath() override { return files_.FolderPath(); }
  std::vector<platform::FolderEntry> ListFolder() override { return files_.ListFolder(); }
  std::optional<platform::FileStamp> StampOf(const std::string& name) override { return files_.StampOf(name); }
  void Rename(const std::string& from, const std::string& to) override {
    lines.push_back("rename " + from + " " + to);
    files_.Rename(from, to);
  }
  void Remove(const std::string& name) override {
    lines.push_back("remove " + name);
    files_.Remove(name);
  }
  bool Exists(const std::string& name) override { return files_.Exists(name); }
  void FlushFolder() override {
    lines.push_back("flush");
    files_.FlushFolder();
  }
  void LockFolder() override { files_.LockFolder(); }
  unsigned NarrowedByUmask(unsigned mode) override { return files_.NarrowedByUmask(mode); }

 private:
  platform::FileSystem& files_;
};

// The order in which a restore's steps reach the disk, so that a power cut anywhere
// leaves the folder as it was or the backup's: the purge's journal it settles first is
// gone on the disk before the first file of the restore is written; the backup's files
// and the archive of what the folder held stand under their temporary names before the
// record of the restore; the record stands before the first swap; the swaps stand before
// the record goes; and the record is gone before the files that stepped aside are.
TEST_F(RestoredClub, ReachesTheDiskStepByStep) {
  Damage();
  DataRun run(club.path());
  NamesLedger ledger(run.files);
  data::DataMachine machine{ledger, run.clock, run.folder, run.out, run.err, run.format};
  ASSERT_EQ(data::RunDataCommand(machine, {"restore", store.PathOf(kBackup)}), 0) << run.err.str();
  const std::string kept = kBackup;
  const std::vector<std::string> wanted = {
      "flush",
      "remove ITEM.021",
      "flush",
      "write " + kept + ".part",
      "write ITEM.002.~restore.0",
      "write ITEM.003.~restore.0",
      "write ITEM.990.~restore.0",
      "flush",
      "write ITEM.022",
      "flush",
      "rename " + kept + ".part " + kept,
      "rename ITEM.002 ITEM.002.~restore.1",
      "rename ITEM.002.~restore.0 ITEM.002",
      "rename ITEM.003 ITEM.003.~restore.1",
      "rename ITEM.003.~restore.0 ITEM.003",
      "rename ITEM.990.~restore.0 ITEM.990",
      "flush",
      "remove ITEM.022",
      "flush",
      "remove leftovers ITEM.002.~restore.1 ITEM.003.~restore.1",
  };
  EXPECT_EQ(ledger.lines, wanted);
  EXPECT_TRUE(SameFiles(ClubFilesIn(club.path()), backed_up));
}

}  // namespace
}  // namespace data_test
