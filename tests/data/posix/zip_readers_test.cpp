// The zip of the Windows backups as other programs read it: Python's zipfile and unzip
// find every member whole, with its sums, its mode and its time, and libarchive reads
// the same bytes; a member longer than the part packed at a time among them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "platform/posix/local_time.h"
#include "tests/data/archive_members.h"
#include "tests/support/posix/command_output.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

// Three mebibytes that deflate does not shrink to nothing.
std::string LongMember() {
  std::string bytes;
  unsigned state = 12345;
  // The bound is 3,145,728 bytes, the length the Python test expects for ITEM.002, so the two
  // change together.
  while (bytes.size() < (std::size_t{3} << 20)) {
    // The seed is fixed and unsigned arithmetic wraps, so each run packs the same bytes.
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the letter is drawn from bit
    // 16 upward.
    bytes.push_back(static_cast<char>('A' + (state >> 16) % 26));
  }
  return bytes;
}

class ZipOfTheClub : public ::testing::Test {
 protected:
  // Both data members are initialized before this body runs, though declared below it, so the
  // members can be packed and the folder written to here.
  ZipOfTheClub() {
    const archives::ZipFormat zip(platform::posix::LocalTimeAt);
    store.Write("backup.zip", archives::PackInMemory(zip, members));
  }
  const std::vector<archives::ArchiveMember> members = {
      {"ITEM.002", LongMember(), 0640, 661'000'000, 250'000'000},
      {"ITEM.003", "\"scrambled settings\"\r\n", 0600, 1'766'484'309, 0},
      {"ITEM.021", "", 0660, 1'766'484'309, 0}};
  test_support::TempFolder store;
};

TEST_F(ZipOfTheClub, PythonsZipfileFindsEveryMemberWholeWithItsModeAndTime) {
  // A zip's date field holds local time in two-second steps, so the script rounds the seconds down
  // to even: 1766484309 ends in second 9 and must be listed as 8. The times passed at the end
  // repeat those in `members`. The upper 16 bits of external_attr carry the Unix mode with its
  // file type, hence 0o100640 for 0640.
  const auto python = test_support::RunCommand(
      {"python3", "-c",
       "import sys, time, zipfile\n"
       "archive = zipfile.ZipFile(sys.argv[1])\n"
       "print('bad member:', archive.testzip())\n"
       "for info in archive.infolist():\n"
       "    local = time.localtime(int(sys.argv[2]) if info.filename == 'ITEM.002' else int(sys.argv[3]))\n"
       "    print(info.filename, len(archive.read(info)), oct(info.external_attr >> 16),\n"
       "          info.date_time == tuple(local[:5]) + (local[5] // 2 * 2,))\n",
       store.PathOf("backup.zip"), "661000000", "1766484309"});
  ASSERT_EQ(python.status, 0) << python.output;
  EXPECT_EQ(python.output,
            "bad member: None\n"
            "ITEM.002 3145728 0o100640 True\n"
            "ITEM.003 22 0o100600 True\n"
            "ITEM.021 0 0o100660 True\n");
}

TEST_F(ZipOfTheClub, UnzipTestsItWithoutErrorAndGivesTheBytesBack) {
  const auto tested = test_support::RunCommand({"unzip", "-t", store.PathOf("backup.zip")});
  ASSERT_EQ(tested.status, 0) << tested.output;
  EXPECT_NE(tested.output.find("No errors detected in compressed data"), std::string::npos) << tested.output;
  for (const auto& member : members) {
    EXPECT_NE(tested.output.find("testing: " + member.name), std::string::npos) << tested.output;
    // With -p unzip writes just the member's bytes, without names or line-end conversion, so the
    // output compares directly, CRLF and the empty ITEM.021 included.
    const auto piped = test_support::RunCommand({"unzip", "-p", store.PathOf("backup.zip"), member.name});
    EXPECT_EQ(piped.status, 0);
    EXPECT_TRUE(piped.output == member.bytes) << member.name;
  }
}

TEST_F(ZipOfTheClub, LibarchiveReadsTheSameBytes) {
  const auto read = ArchiveMembers(store.PathOf("backup.zip"));
  // With equal counts and distinct names, finding each member by name below also rules out an
  // extra one.
  ASSERT_EQ(read.size(), members.size());
  for (const auto& member : members) EXPECT_TRUE(read.at(member.name) == member.bytes) << member.name;
}

}  // namespace
}  // namespace data_test
