// The formats of the backups on either machine: the zip keeps each file's bytes, mode and
// time to 100 ns, holds its members within the limits, and is refused cut short, damaged
// or with more after its end; the small reader of Linux's tar takes what a tar holds and
// refuses the same; the machine's backups read either, told by their first bytes.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/gzip_stream.h"
#include "archive/gzip_tar_reader.h"
#include "archive/machine_backups.h"
#include "archive/zip_archive.h"
#include "platform/archive_file.h"
#include "tests/data/archive_bytes.h"

namespace data_test {
namespace {

// Breaks the seconds down by plain division, so no time zone enters: 661'000'000 is 7650 days and
// 40'000 seconds, which gives the 12th at 11:06:40.
std::tm Utc(std::int64_t seconds) {
  std::tm time{};
  const std::int64_t days = seconds / 86400;
  time.tm_hour = static_cast<int>(seconds % 86400 / 3600);
  time.tm_min = static_cast<int>(seconds % 3600 / 60);
  time.tm_sec = static_cast<int>(seconds % 60);
  // 1990-12-12 and the days after it are all the members below have.
  time.tm_year = 90;
  time.tm_mon = 11;
  time.tm_mday = static_cast<int>(12 + days - 7650);
  return time;
}

const archives::ZipFormat kZip(Utc);

std::vector<archives::ArchiveMember> Members() {
  return {{"ITEM.002", std::string(1000, 'x') + "end", 0640, 661'000'000, 250'000'000},
          {"ITEM.003", "settings", 0600, 661'000'100, 0},
          {"ITEM.021", "", 0660, 661'000'200, 999'999'900}};
}

TEST(ZipFormat, KeepsEachFilesBytesModeAndTimeTo100Nanoseconds) {
  const auto unpacked = kZip.Unpack(archives::PackInMemory(kZip, Members()), {10, 1 << 20});
  ASSERT_EQ(unpacked.size(), 3u);
  for (std::size_t i = 0; i < unpacked.size(); ++i) {
    EXPECT_EQ(unpacked[i].kind, archives::MemberKind::kFile);
    EXPECT_EQ(unpacked[i].member, Members()[i]) << Members()[i].name;
  }
}

TEST(ZipFormat, WritesTheDateAndTimeOfItsOwnFieldInLocalTime) {
  const std::string zip = archives::PackInMemory(kZip, {Members()[0]});
  // 1990-12-12 11:06:40: the time at 10 (two seconds a step), the date at 12.
  EXPECT_EQ(static_cast<unsigned char>(zip[10]) | (static_cast<unsigned char>(zip[11]) << 8),
            (11 << 11) | (6 << 5) | (40 / 2));
  EXPECT_EQ(static_cast<unsigned char>(zip[12]) | (static_cast<unsigned char>(zip[13]) << 8),
            ((1990 - 1980) << 9) | (12 << 5) | 12);
}

TEST(ZipFormat, AnArchiveBeyondTheLimitsCutShortOrDamagedIsUnreadable) {
  const std::string packed = archives::PackInMemory(
      kZip, {{"ITEM.002", std::string(100, 'x'), 0660}, {"ITEM.003", std::string(100, 'y'), 0660}});
  EXPECT_EQ(kZip.Unpack(packed, {2, 200}).size(), 2u);
  EXPECT_THROW(kZip.Unpack(packed, {1, 200}), archives::ArchiveUnreadable);
  EXPECT_THROW(kZip.Unpack(packed, {2, 199}), archives::ArchiveUnreadable);
  for (std::size_t length : {packed.size() - 1, packed.size() - 22, packed.size() / 2, std::size_t{40}}) {
    EXPECT_THROW(kZip.Unpack(packed.substr(0, length), {2, 200}), archives::ArchiveUnreadable) << length;
  }
  EXPECT_THROW(kZip.Unpack(packed + "more", {2, 200}), archives::ArchiveUnreadable);
  EXPECT_THROW(kZip.Unpack(packed + packed, {2, 200}), archives::ArchiveUnreadable);
  // Each byte of the compressed data, after the first header, its name and its fields,
  // and the sum in the directory count.
  const std::size_t data =
      std::size_t{30} + static_cast<unsigned char>(packed[26]) + static_cast<unsigned char>(packed[28]);
  for (std::size_t at = data; at < data + 4; ++at) {
    std::string damaged = packed;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
    EXPECT_THROW(kZip.Unpack(damaged, {2, 200}), archives::ArchiveUnreadable) << at;
  }
  std::string wrong_sum = packed;
  const std::size_t central = packed.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  wrong_sum[central + 16] = static_cast<char>(wrong_sum[central + 16] ^ 0x01);
  EXPECT_THROW(kZip.Unpack(wrong_sum, {2, 200}), archives::ArchiveUnreadable);
}

TEST(ZipFormat, RefusesWhatTheBackupsNeverHold) {
  const std::string stored = ZipOf({File("ITEM.002", "courses")});
  ASSERT_EQ(kZip.Unpack(stored, {2, 200}).size(), 1u);
  const std::size_t central = stored.find("PK\x01\x02");
  const std::size_t end = stored.find("PK\x05\x06");
  struct Case {
    const char* name;
    std::size_t at;  // a field of the directory's entry or of its end
    std::string value;
    const char* reason;
  };
  // A zip64 writer marks the fields it moves to its own field, in a file's entry or the
  // directory's end, as all ones.
  const char* zip64 =
      "it is a zip of the 64-bit kind, which only files of 4 GiB or more need: archives of files that large are not "
      "club backups";
  const std::string all_ones = "\xFF\xFF\xFF\xFF";
  for (const Case& c :
       {Case{"Encrypted", central + 8, "\x01", "it is encrypted"},
        Case{"Bzip2", central + 10, "\x0C", "it is compressed in a way MODD does not read (method 12)"},
        Case{"Zip64PackedSize", central + 20, all_ones, zip64}, Case{"Zip64Size", central + 24, all_ones, zip64},
        Case{"Zip64Offset", central + 42, all_ones, zip64}, Case{"Zip64Directory", end + 16, all_ones, zip64},
        Case{"Zip64Count", end + 10, "\xFF\xFF", zip64}}) {
    std::string changed = stored;
    changed.replace(c.at, c.value.size(), c.value);
    try {
      kZip.Unpack(changed, {2, 200});
      ADD_FAILURE() << c.name << " was read";
    } catch (const archives::ArchiveUnreadable& unreadable) {
      EXPECT_EQ(std::string(unreadable.what()), c.reason) << c.name;
    }
  }
}

std::uint32_t Get(const std::string& bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = length - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

void Set(std::string& bytes, std::size_t at, int length, std::uint32_t value) {
  for (int i = 0; i < length; ++i)
    bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

// The zip's own deflated member, with `junk` after the end of its deflate stream that the
// directory counts as the member's.
std::string WithBytesAfterTheDeflateStream(std::string zip, const std::string& junk) {
  const std::size_t data = 30 + Get(zip, 26, 2) + Get(zip, 28, 2);
  std::size_t central = zip.find("PK\x01\x02");
  const std::uint32_t packed = Get(zip, central + 20, 4);
  zip.insert(data + packed, junk);
  central += junk.size();
  Set(zip, central + 20, 4, packed + static_cast<std::uint32_t>(junk.size()));
  const std::size_t end = zip.rfind("PK\x05\x06");
  Set(zip, end + 16, 4, static_cast<std::uint32_t>(central));
  return zip;
}

// A directory and members that do not add up: more entries than the directory's count, a
// stored member that runs one byte into the directory (its sum taken over those bytes,
// so that only its place tells), bytes after a deflate stream's end.
TEST(ZipFormat, RefusesADirectoryOrAMemberThatDoesNotAddUp) {
  struct Case {
    const char* name;
    std::string zip;
    const char* reason;
  };
  std::string uncounted = ZipOf({File("ITEM.002", "courses"), File("ITEM.003", "settings")});
  const std::size_t end = uncounted.rfind("PK\x05\x06");
  Set(uncounted, end + 8, 2, 1);
  Set(uncounted, end + 10, 2, 1);
  std::string overlapping = ZipOf({File("ITEM.002", "courses")});
  const std::size_t central = overlapping.find("PK\x01\x02");
  const std::size_t data = 30 + std::string("ITEM.002").size();
  ASSERT_EQ(overlapping.substr(data, central - data), "courses");
  const std::string run_on = overlapping.substr(data, central - data + 1);
  Set(overlapping, central + 16, 4,
      static_cast<std::uint32_t>(
          crc32(0, reinterpret_cast<const Bytef*>(run_on.data()), static_cast<uInt>(run_on.size()))));
  Set(overlapping, central + 20, 4, static_cast<std::uint32_t>(run_on.size()));
  Set(overlapping, central + 24, 4, static_cast<std::uint32_t>(run_on.size()));
  const std::string deflated = archives::PackInMemory(kZip, {Members()[1]});
  ASSERT_EQ(kZip.Unpack(deflated, {2, 200}).at(0).member, Members()[1]);
  for (const Case& c :
       {Case{"MoreEntriesThanItsCount", uncounted, "it is damaged: its directory holds more than its files"},
        Case{"AStoredMemberRunningIntoTheDirectory", overlapping, "it is damaged: a file runs past the directory"},
        Case{"BytesAfterTheDeflateStream", WithBytesAfterTheDeflateStream(deflated, "more"),
             "it is damaged: a file's compressed data do not hold"}}) {
    try {
      kZip.Unpack(c.zip, {2, 200});
      ADD_FAILURE() << c.name << " was read";
    } catch (const archives::ArchiveUnreadable& unreadable) {
      EXPECT_EQ(std::string(unreadable.what()), c.reason) << c.name;
    }
  }
}

// The zip's DOS attributes: the read-only bit where nobody may write the file, as
// Windows tells a read-only file; a file that its group or others may write is none.
TEST(ZipFormat, SetsTheReadOnlyBitOnlyWhereNobodyMayWrite) {
  for (const auto& [mode, read_only] :
       {std::pair{0660u, false}, std::pair{0464u, false}, std::pair{0446u, false}, std::pair{0644u, false},
        std::pair{0444u, true}, std::pair{0400u, true}, std::pair{0000u, true}}) {
    const std::string zip = archives::PackInMemory(kZip, {{"ITEM.002", "courses", mode, 661'000'000}});
    const std::size_t central = zip.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    EXPECT_EQ((Get(zip, central + 38, 4) & 0x01u) != 0, read_only) << std::oct << mode;
    EXPECT_EQ(Get(zip, central + 38, 4) >> 16, 0100000u | mode) << std::oct << mode;
  }
}

// A zip made by DOS or Windows tools (Explorer writes "made by" 0, FAT) has DOS
// attributes alone: a plain file is read as 0666, a read-only one as 0444.
TEST(ZipFormat, AZipOfDosOrWindowsToolsGivesPlainFiles0666AndReadOnlyOnes0444) {
  struct Case {
    unsigned made_by;     // the system of the upper byte
    unsigned attributes;  // DOS's, in the low byte
    archives::MemberKind kind;
    unsigned mode;
  };
  for (const Case& c :
       {Case{0, 0x20, archives::MemberKind::kFile, 0666}, Case{0, 0x21, archives::MemberKind::kFile, 0444},
        Case{0, 0x00, archives::MemberKind::kFile, 0666}, Case{0, 0x01, archives::MemberKind::kFile, 0444},
        Case{11, 0x20, archives::MemberKind::kFile, 0666}, Case{11, 0x21, archives::MemberKind::kFile, 0444},
        Case{14, 0x21, archives::MemberKind::kFile, 0444}, Case{0, 0x10, archives::MemberKind::kFolder, 0666}}) {
    std::string zip = ZipOf({File("ITEM.002", "courses")});
    const std::size_t central = zip.find("PK\x01\x02");
    Set(zip, central + 4, 2, (c.made_by << 8) | 20u);
    Set(zip, central + 38, 4, c.attributes);
    const auto unpacked = kZip.Unpack(zip, {2, 200});
    ASSERT_EQ(unpacked.size(), 1u);
    EXPECT_EQ(unpacked[0].kind, c.kind) << c.made_by << " " << c.attributes;
    EXPECT_EQ(unpacked[0].member.mode, c.mode) << c.made_by << " " << c.attributes;
  }
}

TEST(ZipFormat, TellsTheKindOfEachMember) {
  const auto unpacked =
      kZip.Unpack(ZipOf({File("ITEM.002", "courses"), Link("ITEM.990", "/etc/passwd"),
                         Special("ITEM.020", EntryType::kFolder), Special("ITEM.025", EntryType::kPipe)}),
                  {10, 200});
  ASSERT_EQ(unpacked.size(), 4u);
  EXPECT_EQ(unpacked[0].kind, archives::MemberKind::kFile);
  EXPECT_EQ(unpacked[0].member.bytes, "courses");
  EXPECT_EQ(unpacked[0].member.mode, 0660u);
  EXPECT_EQ(unpacked[1].kind, archives::MemberKind::kLink);
  EXPECT_EQ(unpacked[2].kind, archives::MemberKind::kFolder);
  EXPECT_EQ(unpacked[3].kind, archives::MemberKind::kOther);
}

TEST(GzipTarReader, TakesWhatATarHoldsAndRefusesItCutShortOrDamaged) {
  const std::string tar =
      TarGzOf({File("ITEM.002", std::string(700, 'x')), HardLink("ITEM.990", "ITEM.002"), File("ITEM.003", "")});
  const auto unpacked = archives::GzipTarReader().Unpack(tar, {3, 700});
  ASSERT_EQ(unpacked.size(), 3u);
  EXPECT_EQ(unpacked[0].kind, archives::MemberKind::kFile);
  EXPECT_EQ(unpacked[0].member, (archives::ArchiveMember{"ITEM.002", std::string(700, 'x'), 0660, 661'000'000, 0}));
  EXPECT_EQ(unpacked[1].kind, archives::MemberKind::kHardLink);
  EXPECT_EQ(unpacked[2].member.name, "ITEM.003");
  EXPECT_THROW(archives::GzipTarReader().Unpack(tar, {2, 700}), archives::ArchiveUnreadable);
  EXPECT_THROW(archives::GzipTarReader().Unpack(tar, {3, 699}), archives::ArchiveUnreadable);
  for (std::size_t length : {tar.size() - 1, tar.size() - 8, tar.size() / 2, std::size_t{10}}) {
    EXPECT_THROW(archives::GzipTarReader().Unpack(tar.substr(0, length), {3, 700}), archives::ArchiveUnreadable)
        << length;
  }
  std::string damaged = tar;
  damaged[damaged.size() - 6] = static_cast<char>(damaged[damaged.size() - 6] ^ 0x01);  // the sum of the bytes
  EXPECT_THROW(archives::GzipTarReader().Unpack(damaged, {3, 700}), archives::ArchiveUnreadable);
}

// The limit of a gzip stream holds to the byte: exactly as many bytes unpack, one more
// is refused, at a part's end (16 KiB) as anywhere.
TEST(GzipStream, UnpacksToItsLimitAndRefusesOneBytePast) {
  for (const std::size_t most : {std::size_t{0}, std::size_t{100}, std::size_t{16384}, std::size_t{40000}}) {
    const std::string bytes(most, 'x');
    EXPECT_EQ(archives::UnpackGzip(GzipOf(bytes), most), bytes) << most;
    EXPECT_THROW(archives::UnpackGzip(GzipOf(bytes + "y"), most), archives::ArchiveUnreadable) << most;
  }
}

// What a pax header says is of the member after it alone; the next has its own name,
// size and time again.
TEST(GzipTarReader, APaxHeaderOnTheFirstMemberLeavesTheSecondItsOwnHeader) {
  const auto unpacked = archives::GzipTarReader().Unpack(TarWithPaxOnTheFirstMember(), {3, 1000});
  ASSERT_EQ(unpacked.size(), 2u);
  EXPECT_EQ(unpacked[0].member, (archives::ArchiveMember{"ITEM.002", "abc", 0660, 661'000'100, 500'000'000}));
  EXPECT_EQ(unpacked[1].member, (archives::ArchiveMember{"ITEM.003", std::string(600, 's'), 0660, 661'000'200, 0}));
}

TEST(GzipTarReader, ReadsTheUstarPrefixAsTheFolderOfTheName) {
  const auto unpacked = archives::GzipTarReader().Unpack(TarWithPrefix(), {3, 1000});
  ASSERT_EQ(unpacked.size(), 1u);
  EXPECT_EQ(unpacked[0].member.name, "club/ITEM.002");
  EXPECT_EQ(unpacked[0].member.bytes, "abc");
}

// GNU tar's own format keeps a member's access and change times where the ustar has its
// prefix: they are no folder of the name.
TEST(GzipTarReader, ReadsNoPrefixFromGnuTarsOwnHeader) {
  std::string blocks = TarBlocksOf("ITEM.002", '0', "abc");
  blocks.replace(257, 8, std::string_view("ustar  \0", 8));
  blocks.replace(345, 12, std::string("04731407500\0", 12));  // the access time, 661000000
  blocks.replace(148, 8, "        ");
  unsigned sum = 0;
  for (std::size_t i = 0; i < 512; ++i) sum += static_cast<unsigned char>(blocks[i]);
  char field[8];
  std::snprintf(field, sizeof field, "%06o", sum);
  blocks.replace(148, 7, std::string(field, 6) + '\0');
  const auto unpacked = archives::GzipTarReader().Unpack(TarGzOfBlocks(blocks), {3, 1000});
  ASSERT_EQ(unpacked.size(), 1u);
  EXPECT_EQ(unpacked[0].member.name, "ITEM.002");
  EXPECT_EQ(unpacked[0].member.bytes, "abc");
}

// A pax record is "LENGTH KEY=VALUE\n", the length counting the whole record: one that
// does not end where its length says, with its newline, is broken.
TEST(GzipTarReader, RefusesAPaxRecordThatDoesNotEndInANewline) {
  const std::string member = TarBlocksOf("ITEM.002", '0', "abc");
  struct Case {
    const char* name;
    std::string records;
  };
  for (const Case& c : {Case{"NoNewline", "17 path=ITEM.002X"}, Case{"NewlineLater", "16 path=ITEM.002\n"},
                        Case{"LongerThanTheHeader", "18 path=ITEM.002\n"}, Case{"NoKey", "11 ITEM.002\n"}}) {
    const std::string tar = TarGzOfBlocks(TarBlocksOf("PaxHeaders/ITEM.002", 'x', c.records) + member);
    try {
      archives::GzipTarReader().Unpack(tar, {3, 1000});
      ADD_FAILURE() << c.name << " was read";
    } catch (const archives::ArchiveUnreadable& unreadable) {
      EXPECT_EQ(std::string(unreadable.what()), "it is damaged: a pax header is broken") << c.name;
    }
  }
  // The same header whole is read.
  const std::string good = TarGzOfBlocks(TarBlocksOf("PaxHeaders/ITEM.002", 'x', "17 path=ITEM.990\n") + member);
  EXPECT_EQ(archives::GzipTarReader().Unpack(good, {3, 1000}).at(0).member.name, "ITEM.990");
}

TEST(MachineBackups, ReadEitherMachinesBackupByItsFirstBytes) {
  const auto& backups = archives::MachineBackups();
  for (const std::string& archive : {TarGzOf({File("ITEM.002", "courses")}), ZipOf({File("ITEM.002", "courses")})}) {
    ASSERT_TRUE(backups.Recognises(archive));
    const auto unpacked = backups.Unpack(archive, {2, 100});
    ASSERT_EQ(unpacked.size(), 1u);
    EXPECT_EQ(unpacked[0].member.bytes, "courses");
  }
  EXPECT_EQ(backups.Kind(), "a gzip-compressed tar archive or a zip archive");
  const std::string own = archives::PackInMemory(backups, Members());
  EXPECT_EQ(backups.Unpack(own, {10, 1 << 20}).size(), 3u);
}

TEST(PathInFolder, JoinsByTheMachinesSeparatorAndNeverDoublesOne) {
  struct Case {
    const char* folder;
    const char* path;
  };
#ifdef _WIN32
  // E: alone means the current folder of that drive, so a separator added there would lead to the
  // root instead. A forward slash at the end already counts as a separator.
  const Case cases[] = {{"D:\\BACKUPS", "D:\\BACKUPS\\TEEWISE.zip"},
                        {"E:\\", "E:\\TEEWISE.zip"},
                        {"E:", "E:TEEWISE.zip"},
                        {"C:/club/", "C:/club/TEEWISE.zip"},
                        {".", ".\\TEEWISE.zip"}};
  const std::string name = "TEEWISE.zip";
#else
  const Case cases[] = {{"/media/usb", "/media/usb/TEEWISE.tar.gz"},
                        {"/media/usb/", "/media/usb/TEEWISE.tar.gz"},
                        {".", "./TEEWISE.tar.gz"}};
  const std::string name = "TEEWISE.tar.gz";
#endif
  for (const Case& c : cases) EXPECT_EQ(platform::PathInFolder(c.folder, name), c.path) << c.folder;
}

}  // namespace
}  // namespace data_test
