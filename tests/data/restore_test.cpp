// The restore of a backup: backed up, damaged and restored, the club's files come back
// byte for byte, what the folder held kept in an archive of its own; an archive that
// holds anything but the club's files is refused with nothing written; refused while
// the course program works in the folder; and the backup keeps each file's own time
// and mode.

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "course/purge_journal.h"
#include "platform/archive/tar_archive.h"
#include "platform/failure.h"
#include "platform/posix/posix_files.h"
#include "tests/data/data_run.h"
#include "tests/data/failure_sweep.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::Course;
using robustness_test::CourseFileBytes;
using robustness_test::FilesIn;
using robustness_test::SameFiles;

constexpr const char* kBackup = "TEEWISE-2026-12-23-180509.tar.gz";

// The files of a folder but the archives in it.
robustness_test::FolderFiles ClubFilesIn(const std::string& folder) {
  auto files = FilesIn(folder);
  std::erase_if(files, [](const auto& file) { return file.first.starts_with("TEEWISE-"); });
  return files;
}

class RestoredClub : public ::testing::Test {
 protected:
  RestoredClub() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE"), Course("2", "TWO")}));
    club.Write(course::kArchiveFileName, CourseFileBytes({Course("9", "OLD", true)}));
    club.Write("notes.txt", "not the club's");
    DataRun run(club.path());
    EXPECT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
    backed_up = FilesIn(club.path());
  }
  // What goes wrong in a club folder: a course file written over, the archive gone, a
  // purge's journal left, the settings changed.
  void Damage() const {
    club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "WRONG")}));
    std::filesystem::remove(club.PathOf(course::kArchiveFileName));
    club.Write(course::kPurgeJournalFileName, std::string(16, '\x01'));
    club.Write("ITEM.003", "damaged");
  }
  test_support::TempFolder club;
  test_support::TempFolder store;
  robustness_test::FolderFiles backed_up;
};

TEST_F(RestoredClub, BackupDamageRestoreGivesTheFilesBackByteForByte) {
  Damage();
  const auto damaged = ClubFilesIn(club.path());
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"restore", store.PathOf(kBackup)}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(), "Kept the club's files as they were in " + std::string(kBackup) +
                               ": ITEM.002 ITEM.003 ITEM.021\n"
                               "Restored ITEM.002 ITEM.003 ITEM.990 from " +
                               store.PathOf(kBackup) + "\nRemoved ITEM.021, which the backup does not hold\n");
  EXPECT_TRUE(SameFiles(ClubFilesIn(club.path()), backed_up));
  // The files it replaced are in an archive of their own, which restores them in turn.
  ASSERT_TRUE(club.Exists(kBackup));
  run.clock.Advance(1000);
  ASSERT_EQ(run.Run({"restore", club.PathOf(kBackup)}), 0) << run.err.str();
  EXPECT_TRUE(SameFiles(ClubFilesIn(club.path()), damaged));
}

TEST_F(RestoredClub, GivesEachFileItsModeButNoMoreThanTheProgramsGiveIt) {
  ASSERT_EQ(chmod(club.PathOf("ITEM.003").c_str(), 0600), 0);
  ASSERT_EQ(chmod(club.PathOf(course::kCourseFileName).c_str(), 0640), 0);
  DataRun run(club.path());
  run.clock.Advance(1000);
  ASSERT_EQ(run.Run({"backup", store.path()}), 0);
  Damage();
  ASSERT_EQ(run.Run({"restore", store.PathOf("TEEWISE-2026-12-23-180510.tar.gz")}), 0) << run.err.str();
  auto mode = [&](const char* name) {
    struct stat status {};
    EXPECT_EQ(stat(club.PathOf(name).c_str(), &status), 0) << name;
    return status.st_mode & 07777;
  };
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(mode("ITEM.003"), 0600u & ~mask);
  EXPECT_EQ(mode(course::kCourseFileName), 0640u & ~mask);
}

TEST_F(RestoredClub, RefusedWhileTheCourseProgramWorksInTheFolder) {
  Damage();
  const auto before = FilesIn(club.path());
  platform::PosixFileSystem course_program(club.path());
  course_program.LockFolder();
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"restore", store.PathOf(kBackup)}), 70);
  EXPECT_EQ(run.err.str(),
            "MODD: the club folder is in use by another program of the suite; try again when it has ended: nothing "
            "restored (error 70)\n");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

TEST_F(RestoredClub, RefusesALinkInPlaceOfAClubFile) {
  std::filesystem::remove(club.PathOf(course::kArchiveFileName));
  std::filesystem::create_symlink(club.PathOf("notes.txt"), club.PathOf(course::kArchiveFileName));
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"restore", store.PathOf(kBackup)}), 75);
  EXPECT_EQ(run.err.str(), "MODD: ITEM.990 is not a regular file: nothing restored (error 75)\n");
  EXPECT_TRUE(std::filesystem::is_symlink(club.PathOf(course::kArchiveFileName)));
  EXPECT_FALSE(club.Exists(kBackup));
}

class FailingRestore : public RestoredClub, public ::testing::WithParamInterface<FailureKind> {};

// Every file operation of a restore, failed in turn: the folder is left as it was, the
// archive of what it held included, and the failure told on one line.
TEST_P(FailingRestore, AtAnyOperationLeavesTheFolderAsItWas) {
  Damage();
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

// An entry of an archive made by hand.
struct Entry {
  std::string name;
  mode_t type;
  std::string bytes;
  std::string link;  // the target of a link, or the file a hard link stands for
  bool hard;
};

Entry File(const std::string& name, const std::string& bytes) { return {name, AE_IFREG, bytes, "", false}; }
Entry Link(const std::string& name, const std::string& target) { return {name, AE_IFLNK, "", target, false}; }
Entry HardLink(const std::string& name, const std::string& target) { return {name, AE_IFREG, "", target, true}; }
Entry Special(const std::string& name, mode_t type) { return {name, type, "", "", false}; }

std::string Archived(const std::vector<Entry>& entries) {
  std::string bytes;
  archive* writer = archive_write_new();
  archive_write_set_format_pax_restricted(writer);
  archive_write_add_filter_gzip(writer);
  archive_write_open(
      writer, &bytes, nullptr,
      [](archive*, void* into, const void* buffer, std::size_t length) -> la_ssize_t {
        static_cast<std::string*>(into)->append(static_cast<const char*>(buffer), length);
        return static_cast<la_ssize_t>(length);
      },
      nullptr);
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, e.type);
    archive_entry_set_perm(entry, 0660);
    if (e.hard) archive_entry_set_hardlink(entry, e.link.c_str());
    if (e.type == AE_IFLNK) archive_entry_set_symlink(entry, e.link.c_str());
    archive_entry_set_size(entry, static_cast<la_int64_t>(e.bytes.size()));
    archive_write_header(writer, entry);
    if (!e.bytes.empty()) archive_write_data(writer, e.bytes.data(), e.bytes.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
  return bytes;
}

struct Hostile {
  const char* name;
  std::string archive;
  std::string reason;  // after "MODD: ARCHIVE: "
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

std::vector<Hostile> HostileArchives() {
  const std::string courses = CourseFileBytes({Course("1", "PLANTED")});
  const Entry good = File("ITEM.002", courses);
  return {
      {"UpAndOut", Archived({good, File("../ITEM.002", courses)}),
       "holds \"../ITEM.002\", a path: a backup holds the club's files alone, outside any folder"},
      {"AbsolutePath", Archived({File("/tmp/ITEM.002", courses)}),
       "holds \"/tmp/ITEM.002\", a path: a backup holds the club's files alone, outside any folder"},
      {"InAFolder", Archived({File("club/ITEM.002", courses)}),
       "holds \"club/ITEM.002\", a path: a backup holds the club's files alone, outside any folder"},
      {"ASymbolicLink", Archived({Link("ITEM.990", "/etc/passwd"), good}),
       "holds \"ITEM.990\", which is a link, not one of the club's files"},
      {"AHardLink", Archived({good, HardLink("ITEM.990", "ITEM.002")}),
       "holds \"ITEM.990\", which is a hard link, not one of the club's files"},
      {"AFolder", Archived({Special("ITEM.020", AE_IFDIR)}),
       "holds \"ITEM.020\", which is a folder, not one of the club's files"},
      {"ANamedPipe", Archived({Special("ITEM.020", AE_IFIFO)}),
       "holds \"ITEM.020\", which is a special file, not one of the club's files"},
      {"AnotherFile", Archived({good, File(".profile", "rm -rf ~")}),
       "holds \".profile\", which is not one of the club's files (ITEM. and three digits)"},
      {"AClubNameTwice", Archived({good, good}), "holds \"ITEM.002\" twice"},
      {"NothingOfTheClub", Archived({}), "holds none of the club's files"},
      {"NoArchive", "identifier,name,location\r\n",
       "is no backup that MODD can read (it is neither a gzip-compressed tar archive nor a zip archive)"},
  };
}

class HostileArchive : public RestoredClub, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileArchive, IsRefusedWithNothingWritten) {
  store.Write("hostile.tar.gz", GetParam().archive);
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"restore", store.PathOf("hostile.tar.gz")}), 1);
  EXPECT_EQ(run.err.str(),
            "MODD: " + store.PathOf("hostile.tar.gz") + ": " + GetParam().reason + ": nothing restored\n");
  EXPECT_EQ(run.out.str(), "");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
  EXPECT_FALSE(std::filesystem::exists(store.path() + "/../ITEM.002"));
}

INSTANTIATE_TEST_SUITE_P(Archives, HostileArchive, ::testing::ValuesIn(HostileArchives()),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(ArchiveLimits, AnArchiveBeyondThemIsUnreadable) {
  const auto& format = platform::TarGzFormat();
  const std::string packed =
      platform::PackInMemory(format, {{"ITEM.002", std::string(100, 'x')}, {"ITEM.003", std::string(100, 'y')}});
  EXPECT_EQ(format.Unpack(packed, {2, 200}).size(), 2u);
  EXPECT_THROW(format.Unpack(packed, {1, 200}), platform::ArchiveUnreadable);
  EXPECT_THROW(format.Unpack(packed, {2, 199}), platform::ArchiveUnreadable);
  // Cut short anywhere, or damaged, it is no archive, though what stands before the cut
  // may read as whole members.
  for (std::size_t length : {packed.size() - 1, packed.size() - 8, packed.size() / 2, std::size_t{40}}) {
    EXPECT_THROW(format.Unpack(packed.substr(0, length), {2, 200}), platform::ArchiveUnreadable) << length;
  }
  std::string damaged = packed;
  damaged[damaged.size() - 6] ^= 0x01;  // the sum of the unpacked bytes
  EXPECT_THROW(format.Unpack(damaged, {2, 200}), platform::ArchiveUnreadable);
  EXPECT_THROW(format.Unpack(packed + packed, {2, 200}), platform::ArchiveUnreadable);
}

TEST(BackupStamps, TheArchiveKeepsEachFilesOwnTimeAndMode) {
  test_support::TempFolder club;
  test_support::TempFolder store;
  robustness_test::WriteSettings(club.path());
  club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE")}));
  ASSERT_EQ(chmod(club.PathOf(course::kCourseFileName).c_str(), 0640), 0);
  ASSERT_EQ(chmod(club.PathOf("ITEM.003").c_str(), 0600), 0);
  const timespec times[2] = {{0, UTIME_OMIT}, {661'000'000, 250'000'000}};  // 12-13-1990, 11:06:40.25
  ASSERT_EQ(utimensat(AT_FDCWD, club.PathOf(course::kCourseFileName).c_str(), times, 0), 0);
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  const auto members = platform::TarGzFormat().Unpack(store.Read(kBackup), {10, 1 << 20});
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].member.name, course::kCourseFileName);
  EXPECT_EQ(members[0].member.mode, 0640u);
  EXPECT_EQ(members[0].member.modified, 661'000'000);
  EXPECT_EQ(members[0].member.modified_nanoseconds, 250'000'000);
  EXPECT_EQ(members[1].member.name, "ITEM.003");
  EXPECT_EQ(members[1].member.mode, 0600u);
}

}  // namespace
}  // namespace data_test
