// The data command's own gzip-compressed tar held to libarchive, which wrote the Linux
// backups before: for the club's files the same tar byte for byte, for every member
// (names beyond ASCII and longer than the header's field, times to the nanosecond and
// before 1970, every mode) the same members read back by libarchive and by the data
// command's reader; a backup that libarchive wrote restores; GNU tar, bsdtar and
// Python's tarfile unpack the data command's archive with each file's bytes, mode and
// time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/gzip_stream.h"
#include "archive/machine_backups.h"
#include "archive/tar_archive.h"
#include "course/course_file.h"
#include "tests/data/posix/libarchive_tar.h"
#include "tests/data/restored_club.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/posix/command_output.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

constexpr archives::UnpackLimits kRoom{20, 16 << 20};

// Bytes that deflate does not shrink to nothing, longer than the part packed at a time.
std::string Scrambled(std::size_t length) {
  std::string bytes;
  unsigned state = 12345;
  while (bytes.size() < length) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  return bytes;
}

// The club's files as a backup holds them: short ASCII names, times since 1970 that the
// header's octal field holds, to the second or to the nanosecond.
std::vector<archives::ArchiveMember> ClubMembers() {
  return {{"ITEM.002", Scrambled((std::size_t{1} << 20) + 3000), 0640, 661'000'000, 250'000'000},
          {"ITEM.003", "settings", 0600, 1'766'484'309, 0},
          {"ITEM.021", "", 0660, 0, 999'999'999},
          {"ITEM.990", std::string(511, 'a'), 07777, 8'589'934'591, 1},
          {"ITEM.991", std::string(512, 'b'), 0, 1, 0},
          {"ITEM.992", std::string(513, 'c'), 0644, 1'766'484'309, 5},
          {"ITEM.993", "past 2038", 0644, 4'000'000'000, 0},
          {"ITEM.994", "", 0644, 0x7FFF'FFFE, 0},
          {"ITEM.995", "", 0644, 0x7FFF'FFFF, 0},
          {std::string(100, 'N'), "a name that fills its field", 0660, 661'000'000, 0}};
}

// What the header's fields cannot hold, which pax headers carry.
std::vector<archives::ArchiveMember> WideMembers() {
  return {{"\xC3\x84RGER.TXT", "umlaut", 0660, 661'000'000, 0},
          {"\xE6\x97\xA5\xE6\x9C\xAC.\xF0\x9F\x98\x80", "beyond the first plane", 0660, 661'000'000, 42},
          {std::string(101, 'L'), "one past the name's field", 0640, 661'000'000, 0},
          {std::string(150, 'M') + "/ITEM.002", "a path", 0640, 661'000'000, 0},
          {"ITEM.002", "the year 2500", 0640, 16'725'225'600, 123'456'789},
          {"ITEM.004", "a second before 1970", 0640, -1, 0},
          {"ITEM.005", "past the octal field", 0640, 8'589'934'592, 0}};
}

std::string Tar(const archives::ArchiveFormat& format, const std::vector<archives::ArchiveMember>& members) {
  return archives::UnpackGzip(archives::PackInMemory(format, members), 64 << 20);
}

TEST(TarWriter, WritesTheClubsFilesInTheSameTarAsLibarchive) {
  for (const auto& member : ClubMembers()) {
    const std::string ours = Tar(archives::TarGzFormat(), {member});
    const std::string reference = Tar(LibarchiveTarGz(), {member});
    ASSERT_EQ(ours.size(), reference.size()) << member.name;
    for (std::size_t at = 0; at < ours.size(); ++at) {
      if (ours[at] != reference[at]) {
        ADD_FAILURE() << member.name << ": byte " << at << " is " << int(ours[at]) << ", not " << int(reference[at]);
        break;
      }
    }
  }
  EXPECT_TRUE(Tar(archives::TarGzFormat(), ClubMembers()) == Tar(LibarchiveTarGz(), ClubMembers()));
}

TEST(TarWriter, EveryMemberReadsBackThroughLibarchiveAndItsOwnReader) {
  std::vector<archives::ArchiveMember> members = ClubMembers();
  for (const auto& wide : WideMembers()) members.push_back(wide);
  const std::string packed = archives::PackInMemory(archives::TarGzFormat(), members);
  struct Reader {
    const char* name;
    const archives::ArchiveReader& reader;
  };
  for (const Reader& r : {Reader{"libarchive", LibarchiveTarGz()}, Reader{"its own", archives::TarGzFormat()}}) {
    const auto unpacked = r.reader.Unpack(packed, kRoom);
    ASSERT_EQ(unpacked.size(), members.size()) << r.name;
    for (std::size_t i = 0; i < members.size(); ++i) {
      EXPECT_EQ(unpacked[i].kind, archives::MemberKind::kFile) << r.name << " " << members[i].name;
      EXPECT_TRUE(unpacked[i].member == members[i])
          << r.name << " " << members[i].name << ": " << unpacked[i].member.name << " " << unpacked[i].member.mode
          << " " << unpacked[i].member.modified << "." << unpacked[i].member.modified_nanoseconds;
    }
  }
}

TEST(TarWriter, TheWholeGzipStreamIsCheckedWhenItIsRead) {
  const std::string packed = archives::PackInMemory(archives::TarGzFormat(), ClubMembers());
  // The stream's sum of the unpacked bytes, its length, a byte of the compressed data,
  // and the stream cut short.
  for (std::size_t at : {packed.size() - 6, packed.size() - 2, packed.size() / 2}) {
    std::string damaged = packed;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
    EXPECT_THROW(archives::TarGzFormat().Unpack(damaged, kRoom), archives::ArchiveUnreadable) << at;
  }
  EXPECT_THROW(archives::TarGzFormat().Unpack(packed.substr(0, packed.size() - 1), kRoom), archives::ArchiveUnreadable);
}

// A club folder's backup as an earlier build wrote it, with libarchive.
TEST(TarWriter, ABackupThatLibarchiveWroteRestores) {
  test_support::TempFolder club;
  test_support::TempFolder store;
  const std::string courses =
      robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE"), robustness_test::Course("2", "TWO")});
  store.Write(kBackup, archives::PackInMemory(LibarchiveTarGz(),
                                              {{course::kCourseFileName, courses, 0640, 661'000'000, 250'000'000},
                                               {"ITEM.003", "settings", 0600, 1'766'484'309, 0}}));
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"restore", store.PathOf(kBackup)}), 0) << run.err.str();
  EXPECT_TRUE(club.Read(course::kCourseFileName) == courses);
  EXPECT_EQ(club.Read("ITEM.003"), "settings");
  struct stat status {};
  ASSERT_EQ(stat(club.PathOf(course::kCourseFileName).c_str(), &status), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(status.st_mode & 0777u, 0640u & ~mask);
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class TarOfTheClub : public ::testing::Test {
 protected:
  TarOfTheClub() { store.Write("backup.tar.gz", archives::PackInMemory(archives::TarGzFormat(), members)); }

  // Each file unpacked into `into` with its bytes, mode and time to the nanosecond.
  void ExpectUnpacked(const std::string& tool, const std::string& into) const {
    for (const auto& member : members) {
      const std::string path = into + "/" + member.name;
      EXPECT_TRUE(FileBytes(path) == member.bytes) << tool << " " << member.name;
      struct stat status {};
      ASSERT_EQ(stat(path.c_str(), &status), 0) << tool << " " << member.name;
      EXPECT_EQ(status.st_mode & 07777u, member.mode) << tool << " " << member.name;
      EXPECT_EQ(status.st_mtim.tv_sec, member.modified) << tool << " " << member.name;
      EXPECT_EQ(status.st_mtim.tv_nsec, member.modified_nanoseconds) << tool << " " << member.name;
    }
  }

  const std::vector<archives::ArchiveMember> members = {
      {"ITEM.002", Scrambled(3 << 20), 0640, 661'000'000, 250'000'000},
      {"ITEM.003", "settings", 0600, 1'766'484'309, 0},
      {"\xC3\x84RGER.TXT", "", 0660, 1'766'484'309, 999'999'999},
      {std::string(120, 'L'), "long", 0604, 1'766'484'309, 1}};
  test_support::TempFolder store;
  test_support::TempFolder unpacked;
};

TEST_F(TarOfTheClub, GnuTarAndBsdtarUnpackEachFileWithItsModeAndTime) {
  struct Tool {
    std::vector<std::string> command;
  };
  for (const Tool& tool : {Tool{{"tar", "--no-same-owner", "-p", "-xzf"}}, Tool{{"bsdtar", "-p", "-xzf"}}}) {
    const std::string into = unpacked.path() + "/" + tool.command[0];
    std::filesystem::create_directory(into);
    std::vector<std::string> command = tool.command;
    command.insert(command.end(), {store.PathOf("backup.tar.gz"), "-C", into});
    const auto run = test_support::RunCommand(command);
    ASSERT_EQ(run.status, 0) << tool.command[0] << ": " << run.output;
    ExpectUnpacked(tool.command[0], into);
  }
}

TEST_F(TarOfTheClub, PythonsTarfileFindsEveryMemberWithItsModeAndTime) {
  const auto python = test_support::RunCommand({"python3", "-c",
                                                "import sys, tarfile\n"
                                                "with tarfile.open(sys.argv[1], encoding='utf-8') as archive:\n"
                                                "    for info in archive:\n"
                                                "        print(info.name[:12], info.isfile(), info.size, "
                                                "len(archive.extractfile(info).read()), oct(info.mode),\n"
                                                "              info.pax_headers.get('mtime', int(info.mtime)))\n",
                                                store.PathOf("backup.tar.gz")});
  ASSERT_EQ(python.status, 0) << python.output;
  EXPECT_EQ(python.output,
            "ITEM.002 True 3145728 3145728 0o640 661000000.25\n"
            "ITEM.003 True 8 8 0o600 1766484309\n"
            "\xC3\x84RGER.TXT True 0 0 0o660 1766484309.999999999\n"
            "LLLLLLLLLLLL True 4 4 0o604 1766484309.000000001\n");
}

}  // namespace
}  // namespace data_test
