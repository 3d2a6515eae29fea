// The POSIX files reach the disk in the order a power cut needs, checked at their system
// calls: a text file's replace flushes its temporary file before the rename and the
// folder after it, so that the settings are whole on the disk, old or new; a record
// write to a file flushed at every write is on the disk when it returns; and the purge
// renames only files whose data is on the disk.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/archive_file.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/files.h"
#include "settings/settings.h"
#include "tests/durability/posix/system_call_ledger.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/failure_number.h"
#include "tests/support/temp_folder.h"

namespace durability_test {
namespace {

class PosixDurability : public ::testing::Test {
 protected:
  test_support::TempFolder folder;
  platform::posix::PosixFileSystem files{folder.path()};
};

std::vector<std::uint8_t> Record(char fill) { return std::vector<std::uint8_t>(8, static_cast<std::uint8_t>(fill)); }

// The ledger itself: it sees data written and not flushed, names changed and not
// flushed, and a rename of a file whose data is not on the disk.
TEST_F(PosixDurability, TheLedgerSeesWhatIsNotYetOnTheDisk) {
  SystemCallLedger ledger;
  const int file = files.CreateRecords("WORK.DAT", 8, platform::Flushing::kOnFlush);
  EXPECT_TRUE(ledger.NamesUnflushed(folder.path())) << ledger.Calls();
  files.WriteRecord(file, 1, Record('a'));
  EXPECT_TRUE(ledger.DataUnflushed(folder.PathOf("WORK.DAT"))) << ledger.Calls();
  files.Rename("WORK.DAT", "EARLY.DAT");
  EXPECT_EQ(ledger.RenamedUnflushed(), std::vector<std::string>{"WORK.DAT -> EARLY.DAT"}) << ledger.Calls();
  files.Flush(file);
  EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf("EARLY.DAT"))) << ledger.Calls();
  files.FlushFolder();
  EXPECT_FALSE(ledger.NamesUnflushed(folder.path())) << ledger.Calls();
}

TEST_F(PosixDurability, AReplaceFlushesItsFileBeforeTheRenameAndTheFolderAfter) {
  for (const bool replacing : {false, true}) {
    SCOPED_TRACE(replacing ? "over an old file" : "a new file");
    SystemCallLedger ledger;
    files.ReplaceText("NOTES.TXT", replacing ? "the new text" : "the old text", 0644);
    EXPECT_NE(ledger.Calls().find("rename"), std::string::npos) << ledger.Calls();
    EXPECT_TRUE(ledger.RenamedUnflushed().empty()) << ledger.Calls();
    EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf("NOTES.TXT"))) << ledger.Calls();
    EXPECT_FALSE(ledger.NamesUnflushed(folder.path())) << ledger.Calls();
    EXPECT_EQ(folder.Read("NOTES.TXT"), replacing ? "the new text" : "the old text");
  }
}

TEST_F(PosixDurability, TheSettingsAreOnTheDiskWhenTheirWriteReturns) {
  for (int write = 1; write <= 2; ++write) {
    SCOPED_TRACE("write " + std::to_string(write));
    SystemCallLedger ledger;
    settings::WriteSettingsFile(files, robustness_test::ClubSettings());
    EXPECT_TRUE(ledger.RenamedUnflushed().empty()) << ledger.Calls();
    EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf(settings::kSettingsFileName))) << ledger.Calls();
    EXPECT_FALSE(ledger.NamesUnflushed(folder.path())) << ledger.Calls();
  }
  EXPECT_TRUE(settings::ReadSettings(files) == robustness_test::ClubSettings());
}

TEST_F(PosixDurability, ARecordWriteFlushedAtOnceIsOnTheDiskWhenItReturns) {
  const int file = files.OpenRecords("ITEM.002", 8);
  SystemCallLedger ledger;
  for (const auto& [number, fill] : {std::pair{1, 'a'}, std::pair{2, 'b'}, std::pair{1, 'c'}}) {
    files.WriteRecord(file, number, Record(fill));
    EXPECT_NE(ledger.Calls().find("pwrite"), std::string::npos) << ledger.Calls();
    EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf("ITEM.002"))) << "record " << number << "\n" << ledger.Calls();
  }
  files.Truncate(file, 8);
  EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf("ITEM.002"))) << ledger.Calls();
  files.CloseAll();
  EXPECT_EQ(folder.Read("ITEM.002"), "cccccccc");
}

// A record write that the system answers with 0 bytes written, and no error, at its start
// or after part of the record, fails as the disk's failure (57), and a record that did not
// reach the disk leaves the file as long as it was: the next count of records would take
// a torn one for a course.
TEST_F(PosixDurability, ARecordWriteTheSystemTakesNothingOfFailsWith57AndKeepsTheLength) {
  struct Case {
    std::int64_t number;  // the record written, of a file of two
    std::size_t taken;    // the bytes of it the system takes before it takes nothing
    platform::Flushing flushing;
  };
  for (const Case& c : {Case{3, 0, platform::Flushing::kEveryWrite}, Case{3, 5, platform::Flushing::kEveryWrite},
                        Case{3, 5, platform::Flushing::kOnFlush}, Case{1, 0, platform::Flushing::kEveryWrite},
                        Case{2, 5, platform::Flushing::kEveryWrite}}) {
    SCOPED_TRACE("record " + std::to_string(c.number) + " after " + std::to_string(c.taken) + " bytes" +
                 (c.flushing == platform::Flushing::kOnFlush ? ", flushed later" : ""));
    test_support::TempFolder club;
    club.Write("ITEM.002", "aaaaaaaabbbbbbbb");
    platform::posix::PosixFileSystem club_files{club.path()};
    const int file = club_files.OpenRecords("ITEM.002", 8, c.flushing);
    {
      SystemCallLedger ledger;
      ledger.TakeNothingAfter(club.PathOf("ITEM.002"), c.taken);
      EXPECT_EQ(test_support::FailureNumberOf([&] { club_files.WriteRecord(file, c.number, Record('c')); }),
                pc::error::kDeviceIoError)
          << ledger.Calls();
    }
    EXPECT_EQ(club_files.Length(file), 16);
    club_files.CloseAll();
    const std::string bytes = club.Read("ITEM.002");
    EXPECT_EQ(bytes.size(), 16u);
    if (c.taken == 0) {
      EXPECT_EQ(bytes, "aaaaaaaabbbbbbbb");
    }
  }
}

// The course file made empty by its first opening keeps its name through a power cut,
// as its records do: the first course added to a new club is not lost with it.
TEST_F(PosixDurability, ARecordFileFlushedAtOnceThatTheOpenMakesHasItsNameOnTheDisk) {
  SystemCallLedger ledger;
  const int file = files.OpenRecords("ITEM.002", 8);
  EXPECT_FALSE(ledger.NamesUnflushed(folder.path())) << ledger.Calls();
  files.WriteRecord(file, 1, Record('a'));
  EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf("ITEM.002"))) << ledger.Calls();
  files.CloseAll();
  // Opening a file that stands already changes no name and flushes no folder.
  SystemCallLedger again;
  files.OpenRecords("ITEM.002", 8);
  EXPECT_EQ(again.Calls().find("fsync"), std::string::npos) << again.Calls();
}

TEST_F(PosixDurability, ARecordWriteFlushedLaterReachesTheDiskAtTheFlush) {
  const int file = files.OpenRecords("ITEM.990", 8, platform::Flushing::kOnFlush);
  SystemCallLedger ledger;
  files.WriteRecord(file, 1, Record('a'));
  EXPECT_TRUE(ledger.DataUnflushed(folder.PathOf("ITEM.990"))) << ledger.Calls();
  files.Flush(file);
  EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf("ITEM.990"))) << ledger.Calls();
}

// Where the filesystem has no rename that refuses an existing target (NFS), a club
// file renamed in the locked folder never stands under two names: a program killed
// there would leave what every later start refuses as a hard link. Without the lock
// the rename takes a link, which refuses an existing target atomically.
TEST_F(PosixDurability, ARenameInTheLockedFolderNeverGivesTheFileTwoNames) {
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "the folder locked" : "the folder not locked");
    test_support::TempFolder club;
    platform::posix::PosixFileSystem club_files{club.path()};
    if (locked) club_files.LockFolder();
    club.Write("ITEM.020", "kept");
    club.Write("ITEM.025", "other");
    SystemCallLedger ledger;
    ledger.RefuseRenameWithoutReplacing();
    club_files.Rename("ITEM.020", "ITEM.002");
    EXPECT_EQ(ledger.Calls().find("linkat") == std::string::npos, locked) << ledger.Calls();
    EXPECT_EQ(club.Read("ITEM.002"), "kept");
    EXPECT_FALSE(club.Exists("ITEM.020"));
    EXPECT_THROW(club_files.Rename("ITEM.002", "ITEM.025"), platform::Failure);
    EXPECT_EQ(club.Read("ITEM.002"), "kept");
    EXPECT_EQ(club.Read("ITEM.025"), "other");
  }
}

// A new file written whole has its bytes on the disk when the write returns, and its
// name once the folder is flushed.
TEST_F(PosixDurability, ANewFileWrittenWholeIsOnTheDiskAndItsNameAtTheFolderFlush) {
  SystemCallLedger ledger;
  files.WriteNewText("ITEM.002.~restore.0", "courses", 0640, platform::FileTime{661'000'000, 5});
  EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf("ITEM.002.~restore.0"))) << ledger.Calls();
  EXPECT_TRUE(ledger.NamesUnflushed(folder.path())) << ledger.Calls();
  files.FlushFolder();
  EXPECT_FALSE(ledger.NamesUnflushed(folder.path())) << ledger.Calls();
}

// A settings write whose folder cannot be flushed fails as the disk does: the new name may
// not be on the disk, and setup must not say the settings are saved.
TEST_F(PosixDurability, ASettingsWriteWhoseFolderFlushFailsFailsAsTheDisk) {
  for (const auto& [err, number] :
       {std::pair{EIO, pc::error::kDeviceIoError}, std::pair{ENOSPC, pc::error::kDiskFull}}) {
    SystemCallLedger ledger;
    ledger.FailFolderFlushes(err);
    EXPECT_EQ(
        test_support::FailureNumberOf([&] { settings::WriteSettingsFile(files, robustness_test::ClubSettings()); }),
        number)
        << err << "\n"
        << ledger.Calls();
  }
}

// A club folder on a share that carries no locks (ENOLCK) is a device that cannot serve
// (68), not a folder that another program holds (70) nor a failing disk (57).
TEST_F(PosixDurability, AFolderLockTheShareCannotCarryIsFailure68) {
  {
    SystemCallLedger ledger;
    ledger.FailLocks(ENOLCK);
    EXPECT_EQ(test_support::FailureNumberOf([&] { files.LockFolder(); }), pc::error::kDeviceUnavailable);
  }
  EXPECT_EQ(test_support::FailureNumberOf([&] { files.LockFolder(); }), std::nullopt);
}

// The backup's archive is on the disk before it takes its name, and its name after.
TEST(ArchiveDurability, AnArchiveIsFlushedBeforeItsRenameAndItsNameAfter) {
  test_support::TempFolder folder;
  const std::string name = "TEEWISE-2026-12-23-180509.tar.gz";
  SystemCallLedger ledger;
  platform::WriteNewArchiveFile(folder.path(), name, [](const platform::ArchiveBytes& write) {
    write("the first part ");
    write("and the last");
  });
  EXPECT_NE(ledger.Calls().find("rename"), std::string::npos) << ledger.Calls();
  EXPECT_TRUE(ledger.RenamedUnflushed().empty()) << ledger.Calls();
  EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf(name))) << ledger.Calls();
  EXPECT_FALSE(ledger.NamesUnflushed(folder.path())) << ledger.Calls();
  EXPECT_EQ(folder.Read(name), "the first part and the last");
}

// An archive whose name cannot be flushed to the disk is taken away: a restore would
// take one that stood as good, though a power cut might leave it half there.
TEST(ArchiveDurability, AnArchiveWhoseNameCannotBeFlushedIsNotLeft) {
  test_support::TempFolder folder;
  for (const int err : {ENOSPC, EIO}) {
    SystemCallLedger ledger;
    ledger.FailFolderFlushes(err);
    const std::string name = "TEEWISE-2026-12-23-180509.tar.gz";
    const auto number = test_support::FailureNumberOf([&] {
      platform::WriteNewArchiveFile(folder.path(), name, [](const platform::ArchiveBytes& write) { write("archive"); });
    });
    EXPECT_EQ(number, err == ENOSPC ? pc::error::kDiskFull : pc::error::kDeviceIoError) << err;
    EXPECT_TRUE(robustness_test::FilesIn(folder.path()).empty()) << err;
  }
}

// The purge's swap renames the course file and its work file: the data of both is on
// the disk by then.
TEST(PurgeDurability, ThePurgeRenamesOnlyFilesThatAreOnTheDisk) {
  using robustness_test::Course;
  test_support::TempFolder folder;
  robustness_test::LayOut(
      folder.path(),
      robustness_test::ClubFolderOf({Course("2", "BRAVO"), Course("1", "ALPHA", true)}, {Course("0", "ZULU", true)}));
  robustness_test::CourseRun run(folder.path());
  SystemCallLedger ledger;
  ASSERT_EQ(run.Run("CDD"), robustness_test::End::kScriptEnded);
  EXPECT_EQ(run.Row(10).find(" Press any key to continue."), 15u) << run.Row(10);
  EXPECT_NE(ledger.Calls().find("ITEM.020"), std::string::npos) << ledger.Calls();
  EXPECT_TRUE(ledger.RenamedUnflushed().empty()) << ledger.Calls();
  for (const char* name : {"ITEM.002", "ITEM.990"}) {
    EXPECT_FALSE(ledger.DataUnflushed(folder.PathOf(name))) << name << "\n" << ledger.Calls();
  }
}

}  // namespace
}  // namespace durability_test
