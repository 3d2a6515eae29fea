// The restore on Linux: each file gets its archived mode but no more than the programs
// give it, a link in place of a club file is refused, the archives that libarchive
// writes with paths, links, folders and pipes are refused with nothing written, the tar
// format's limits and damage, and the backup keeps each file's own time and mode.

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive/gzip_tar_reader.h"
#include "archive/machine_backups.h"
#include "archive/tar_archive.h"
#include "course/course_file.h"
#include "platform/failure.h"
#include "tests/data/archive_bytes.h"
#include "tests/data/data_run.h"
#include "tests/data/hostile_archives.h"
#include "tests/data/posix/libarchive_tar.h"
#include "tests/data/restored_club.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::Course;
using robustness_test::CourseFileBytes;
using robustness_test::FilesIn;
using robustness_test::SameFiles;

// The mode and the time to the nanosecond, as the backup took them, whatever the umask
// of the restore: its files are the backup's, not new ones.
TEST_F(RestoredClub, GivesEachFileItsModeButNoMoreThanTheProgramsGiveIt) {
  ASSERT_EQ(chmod(club.PathOf("ITEM.003").c_str(), 0600), 0);
  ASSERT_EQ(chmod(club.PathOf(course::kCourseFileName).c_str(), 0664), 0);
  const timespec times[2] = {{0, UTIME_OMIT}, {661'000'000, 250'000'001}};
  ASSERT_EQ(utimensat(AT_FDCWD, club.PathOf(course::kCourseFileName).c_str(), times, 0), 0);
  DataRun run(club.path());
  run.clock.Advance(1000);
  ASSERT_EQ(run.Run({"backup", store.path()}), 0);
  Damage();
  const mode_t mask = umask(077);
  const int restored = run.Run({"restore", store.PathOf(BackupNamed("TEEWISE-2026-12-23-180510"))});
  umask(mask);
  ASSERT_EQ(restored, 0) << run.err.str();
  auto status_of = [&](const char* name) {
    struct stat status {};
    EXPECT_EQ(stat(club.PathOf(name).c_str(), &status), 0) << name;
    return status;
  };
  EXPECT_EQ(status_of("ITEM.003").st_mode & 07777, 0600u);
  EXPECT_EQ(status_of(course::kCourseFileName).st_mode & 07777, 0664u);
  EXPECT_EQ(status_of(course::kCourseFileName).st_mtim.tv_sec, 661'000'000);
  EXPECT_EQ(status_of(course::kCourseFileName).st_mtim.tv_nsec, 250'000'001);
}

// A zip of DOS or Windows tools keeps no modes, only a read-only attribute: its files get
// 0666 (0444 read-only) narrowed by the umask, as a new file or an unzip gives them, and
// never less than their owner reading and writing them. A zip made by Unix's rules keeps
// each file's own mode whatever the umask.
TEST(RestoreOfAZip, WithoutModesGivesEachFileWhatTheUmaskLeavesOfIt) {
  struct Case {
    unsigned made_by;  // the system of the upper byte: 0 FAT (DOS, Explorer), 11 NTFS, 3 Unix
    mode_t mask;
    unsigned courses;   // ITEM.002, a plain file
    unsigned archive;   // ITEM.990, read-only
    unsigned settings;  // ITEM.003, a plain file
  };
  for (const Case& c : {Case{0, 022, 0644, 0644, 0640}, Case{0, 077, 0600, 0600, 0600}, Case{0, 0, 0666, 0644, 0660},
                        Case{11, 027, 0640, 0640, 0640}, Case{3, 077, 0660, 0660, 0660}}) {
    SCOPED_TRACE("made by " + std::to_string(c.made_by) + ", umask " + std::to_string(c.mask));
    test_support::TempFolder club;
    test_support::TempFolder store;
    robustness_test::WriteSettings(club.path());
    std::string zip = ZipOf({File(course::kCourseFileName, CourseFileBytes({Course("1", "ONE")})),
                             File(course::kArchiveFileName, CourseFileBytes({Course("9", "OLD", true)})),
                             File("ITEM.003", club.Read("ITEM.003"))});
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 1)) {
      zip[at + 5] = static_cast<char>(c.made_by);
      const bool read_only = zip.compare(at + 46, 8, course::kArchiveFileName) == 0;
      zip[at + 38] = static_cast<char>(read_only ? 0x21 : 0x20);
      if (c.made_by != 3) zip.replace(at + 40, 2, 2, '\0');  // DOS attributes alone
    }
    store.Write("TEEWISE-2026-12-22-101010.zip", zip);
    DataRun run(club.path());
    const mode_t mask = umask(c.mask);
    const int restored = run.Run({"restore", store.PathOf("TEEWISE-2026-12-22-101010.zip")});
    umask(mask);
    ASSERT_EQ(restored, 0) << run.err.str();
    auto mode_of = [&](const char* name) {
      struct stat status {};
      EXPECT_EQ(stat(club.PathOf(name).c_str(), &status), 0) << name;
      return status.st_mode & 07777;
    };
    EXPECT_EQ(mode_of(course::kCourseFileName), c.courses);
    EXPECT_EQ(mode_of(course::kArchiveFileName), c.archive);
    EXPECT_EQ(mode_of("ITEM.003"), c.settings);
  }
}

// A member whose archived mode the programs could not write through (read-only, or
// no bits at all) comes back readable and writable by its owner; one with more than the
// programs give a file comes back with no more. Whatever the umask of the restore.
TEST(RestoreModes, EachFileIsReadAndWrittenByItsOwnerAndNoMoreThanTheProgramsGive) {
  struct Case {
    const char* name;
    unsigned archived;
    unsigned restored;
  };
  const Case cases[] = {
      {course::kCourseFileName, 0400, 0600},
      {"ITEM.003", 0444, 0640},
      {"ITEM.004", 0000, 0600},
      {"ITEM.005", 0200, 0600},
      {"ITEM.006", 0777, 0666},
      {course::kArchiveFileName, 0444, 0644},
  };
  test_support::TempFolder club;
  test_support::TempFolder store;
  std::vector<archives::ArchiveMember> members;
  for (const Case& c : cases)
    members.push_back({c.name, std::string("bytes of ") + c.name, c.archived, 661'000'000, 0});
  store.Write("modes", archives::PackInMemory(archives::MachineBackups(), members));
  DataRun run(club.path());
  const mode_t mask = umask(077);
  const int restored = run.Run({"restore", store.PathOf("modes")});
  umask(mask);
  ASSERT_EQ(restored, 0) << run.err.str();
  for (const Case& c : cases) {
    struct stat status {};
    ASSERT_EQ(stat(club.PathOf(c.name).c_str(), &status), 0) << c.name;
    EXPECT_EQ(status.st_mode & 07777, c.restored) << c.name << " archived as " << std::oct << c.archived;
    EXPECT_EQ(club.Read(c.name), std::string("bytes of ") + c.name);
  }
}

TEST_F(RestoredClub, RefusesALinkInPlaceOfAClubFile) {
  std::filesystem::remove(club.PathOf(course::kArchiveFileName));
  // The link leads to an existing file, so a check that followed it would find a regular file and
  // let the restore go on.
  std::filesystem::create_symlink(club.PathOf("notes.txt"), club.PathOf(course::kArchiveFileName));
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"restore", store.PathOf(kBackup)}), 75);
  EXPECT_EQ(run.err.str(), "MODD: ITEM.990 is not a regular file: nothing restored (error 75)\n");
  EXPECT_TRUE(std::filesystem::is_symlink(club.PathOf(course::kArchiveFileName)));
  // An archive of the replaced files would have the clock's stamp, which is kBackup's name. Its
  // absence shows that the refusal came before anything was archived.
  EXPECT_FALSE(club.Exists(kBackup));
}

// The entries of archive_bytes.h written by libarchive, as Linux's own tools write them.
mode_t TypeOf(EntryType type) {
  // A hard link takes the default: libarchive marks it by the target set on the entry and not by a
  // file type of its own.
  switch (type) {
    case EntryType::kLink: return AE_IFLNK;
    case EntryType::kFolder: return AE_IFDIR;
    case EntryType::kPipe: return AE_IFIFO;
    default: return AE_IFREG;
  }
}

// Packs the entries into a gzipped tar in memory, with names and link targets passed on unchecked,
// since the tests want archives that the restore must refuse. It is handed to HostileArchives as
// the writer to build them with.
std::string Archived(const std::vector<Entry>& entries) {
  std::string bytes;
  archive* writer = archive_write_new();
  archive_write_set_format_pax_restricted(writer);
  archive_write_add_filter_gzip(writer);
  archive_write_open(
      writer, &bytes, nullptr,
      [](archive*, void* into, const void* buffer, std::size_t length) -> la_ssize_t {
        // libarchive passes the packed bytes in pieces, and `into` is the address of `bytes`,
        // which therefore has to outlive the writer. The returned length tells libarchive that the
        // whole piece was taken.
        static_cast<std::string*>(into)->append(static_cast<const char*>(buffer), length);
        return static_cast<la_ssize_t>(length);
      },
      nullptr);
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, TypeOf(e.type));
    archive_entry_set_perm(entry, 0660);
    if (e.type == EntryType::kHardLink) archive_entry_set_hardlink(entry, e.link.c_str());
    if (e.type == EntryType::kLink) archive_entry_set_symlink(entry, e.link.c_str());
    // The tar header, which stands before the data, records the size, so it has to be set before
    // the header is written.
    archive_entry_set_size(entry, static_cast<la_int64_t>(e.bytes.size()));
    archive_write_header(writer, entry);
    if (!e.bytes.empty()) archive_write_data(writer, e.bytes.data(), e.bytes.size());
    archive_entry_free(entry);
  }
  // Closing writes the archive's end and the gzip trailer, so `bytes` is complete only after this
  // call.
  archive_write_close(writer);
  archive_write_free(writer);
  return bytes;
}

// RestoredClub is already a test fixture, so only the parameter interface is added: TestWithParam
// would bring in a second ::testing::Test base.
class HostileArchive : public RestoredClub, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileArchive, IsRefusedWithNothingWritten) {
  ExpectRefused(club, store, GetParam().archive, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Archives, HostileArchive, ::testing::ValuesIn(HostileArchives(Archived)),
                         [](const auto& named) { return std::string(named.param.name); });

// The same archives read by the data command's own tar reader and by libarchive: the same
// members, or both refuse.
TEST(GzipTarReader, ReadsWhatLibarchiveReads) {
  for (const Hostile& hostile : HostileArchives(Archived)) {
    const archives::UnpackLimits limits{10, 1 << 20};
    try {
      const auto members = LibarchiveTarGz().Unpack(hostile.archive, limits);
      const auto read = archives::GzipTarReader().Unpack(hostile.archive, limits);
      ASSERT_EQ(read.size(), members.size()) << hostile.name;
      for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].kind, members[i].kind) << hostile.name << " " << i;
        EXPECT_EQ(read[i].member, members[i].member) << hostile.name << " " << i;
      }
    } catch (const archives::ArchiveUnreadable&) {
      EXPECT_THROW(archives::GzipTarReader().Unpack(hostile.archive, limits), archives::ArchiveUnreadable)
          << hostile.name;
    }
  }
}

// The tars laid out by hand, with a pax header on the first member alone and with a
// ustar prefix, are real tars: libarchive reads the same members from them.
TEST(GzipTarReader, ReadsTheHandMadeTarsAsLibarchiveDoes) {
  for (const auto& [name, tar] :
       {std::pair{"pax on the first", TarWithPaxOnTheFirstMember()}, std::pair{"prefix", TarWithPrefix()}}) {
    const archives::UnpackLimits limits{10, 1 << 20};
    const auto members = LibarchiveTarGz().Unpack(tar, limits);
    const auto read = archives::GzipTarReader().Unpack(tar, limits);
    ASSERT_EQ(read.size(), members.size()) << name;
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].member, members[i].member) << name << " " << i;
  }
}

TEST(ArchiveLimits, AnArchiveBeyondThemIsUnreadable) {
  const auto& format = archives::MachineBackups();
  const std::string packed =
      archives::PackInMemory(format, {{"ITEM.002", std::string(100, 'x')}, {"ITEM.003", std::string(100, 'y')}});
  EXPECT_EQ(format.Unpack(packed, {2, 200}).size(), 2u);
  EXPECT_THROW(format.Unpack(packed, {1, 200}), archives::ArchiveUnreadable);
  EXPECT_THROW(format.Unpack(packed, {2, 199}), archives::ArchiveUnreadable);
  // Cut short anywhere, or damaged, it is no archive, though what stands before the cut
  // may read as whole members.
  for (std::size_t length : {packed.size() - 1, packed.size() - 8, packed.size() / 2, std::size_t{40}}) {
    EXPECT_THROW(format.Unpack(packed.substr(0, length), {2, 200}), archives::ArchiveUnreadable) << length;
  }
  std::string damaged = packed;
  damaged[damaged.size() - 6] ^= 0x01;  // the sum of the unpacked bytes
  EXPECT_THROW(format.Unpack(damaged, {2, 200}), archives::ArchiveUnreadable);
  EXPECT_THROW(format.Unpack(packed + packed, {2, 200}), archives::ArchiveUnreadable);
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
  const auto members = archives::MachineBackups().Unpack(store.Read(kBackup), {10, 1 << 20});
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
