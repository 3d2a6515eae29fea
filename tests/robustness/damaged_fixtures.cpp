/*
 * Builds, in memory, the damaged course files and settings files that the parameterized tests
 * write to their folders. Course fixtures mostly start from well-formed records and overwrite
 * chosen bytes at fixed offsets, so that the damage sits in a known field while the record keeps
 * its length. Settings fixtures pair raw content with the outcome expected of each program. The
 * inputs are constants or come from a fixed seed, so a failing case can be run again with the same
 * bytes.
 */
#include "tests/robustness/damaged_fixtures.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "settings/settings_codec.h"
#include "tests/robustness/robustness_fixture.h"

namespace robustness_test {
namespace {

// The fields lie back to back: one mark byte at 82, a two-byte count at 83, a four-byte float at
// 85, then six four-byte ratings from 89, which end the record at 89 + 24 = 113 bytes.
constexpr std::size_t kMarkOffset = 82;
constexpr std::size_t kTeeCountOffset = 83;
constexpr std::size_t kLastCorrectionOffset = 85;
constexpr std::size_t kRatingsOffset = 89;

// Replaces as many bytes as it writes, so the length holds only while offset plus size stays
// within the record; a longer piece would grow it and shift every record after it.
void Put(std::string& record, std::size_t offset, const std::string& bytes) {
  record.replace(offset, bytes.size(), bytes);
}

// Low byte first, in two's complement: -1 gives FF FF and -32768 gives 00 80.
std::string Int16(int value) {
  const auto bits = static_cast<std::uint16_t>(value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// Takes the bit pattern rather than a float, so that a NaN's exact bits reach the file; 0x42C80000
// is stored as 00 00 C8 42.
std::string Float32(std::uint32_t bits) {
  return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF), static_cast<char>((bits >> 16) & 0xFF),
          static_cast<char>(bits >> 24)};
}

std::string Record(const std::string& id, const std::string& name, bool marked = false) {
  return RecordBytes(Course(id, name, marked));
}

// Six whole records and a 50-byte tail that is no full record, 728 bytes in all. The standard
// fixes the output of mt19937 for a given seed, so the bytes are the same on every platform.
std::string RandomBytes() {
  std::mt19937 random(20261222);
  std::string bytes;
  for (int i = 0; i < 6 * 113 + 50; ++i) bytes += static_cast<char>(random() & 0xFF);
  // Two of the random records marked, so that the purge has something to move.
  bytes[kMarkOffset] = '*';
  bytes[std::size_t{3} * 113 + kMarkOffset] = '*';
  return bytes;
}

// Two records, "10" and "11", of which only the second is marked, so odd floats are met both in a
// kept course and in an archived one.
std::string OddRatings() {
  const std::uint32_t kinds[][6] = {
      {0x7FC00000, 0x7F800000, 0xFF800000, 0x7FA00001, 0xFFFFFFFF, 0x00000001},  // NaNs, infinities, tiniest
      {0x7F7FFFFF, 0xFF7FFFFF, 0x42C80000, 0xC11E6666, 0x80000000, 0x3F800000},  // largest, 100, -9.9, -0
  };
  std::string bytes;
  int n = 0;
  for (const auto& ratings : kinds) {
    std::string record = Record(std::to_string(10 + n), "ODD RATINGS " + std::to_string(n), n == 1);
    for (int k = 0; k < 6; ++k) Put(record, kRatingsOffset + 4 * static_cast<std::size_t>(k), Float32(ratings[k]));
    Put(record, kLastCorrectionOffset, Float32(0x7FC00000));
    bytes += record;
    ++n;
  }
  return bytes;
}

std::string OddTeeCounts() {
  std::string bytes;
  int n = 0;
  // Marks fall on even n, so -1, 32767 and 7 are in marked records, and -32768 and 0 in unmarked
  // ones.
  for (int count : {-1, -32768, 32767, 0, 7}) {
    std::string record = Record(std::to_string(20 + n), "TEES " + std::to_string(count), n % 2 == 0);
    Put(record, kTeeCountOffset, Int16(count));
    bytes += record;
    ++n;
  }
  return bytes;
}

std::string ControlAndHighBytes() {
  std::string name;
  for (int c = 0; c < 32; ++c) name += static_cast<char>(c);
  name += "\x7f\xff";
  std::string first = Record("1", "");
  // The lengths are passed explicitly because a literal holding a zero byte would otherwise be cut
  // there; each piece also fills its field exactly, as 10 + 24 = 34 does at offset 48.
  Put(first, 0, std::string("\x01\x02\xff\x1b", 4));
  Put(first, 4, std::string(10, '\xff'));
  Put(first, 14, name);
  Put(first, 48, std::string("\r\n\t\x1b[2J\x07\x00\x00", 10) + std::string(24, '\xff'));
  Put(first, kMarkOffset, "\xff");
  std::string second = Record("7", "", true);
  Put(second, 0, std::string("7\0\0\0", 4));
  Put(second, 14, std::string(34, '\x00'));
  Put(second, 48, std::string(34, '\x1b'));
  // A control byte after the digit sorts it before the plain "9", whose trailing blanks
  // the index keeps.
  std::string third = Record("9", "CONTROL AFTER NINE");
  Put(third, 0, std::string("9\x01\x01\x01", 4));
  return first + second + third + Record("9", "PLAIN NEIGHBOUR");
}

// Identifiers run down from 0999 to 0000, so the stored order is the reverse of the sorted one.
// Every third record is marked, beginning with the first.
std::string OverTheRoom() {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "%04d", 999 - i);
    bytes += Record(id, "ROOM COURSE " + std::string(id), i % 3 == 0);
  }
  return bytes;
}

// The two records sharing "12" differ in mark and name, so a mix-up between them shows; "123" adds
// an identifier that merely begins the same way.
std::string IdentifierTwice() {
  return Record("12", "FIRST OF TWO", true) + Record("3", "THREE") + Record("12", "SECOND OF TWO") +
         Record("123", "ONE TWO THREE");
}

std::string ClubLine() { return settings::EncodeSettings(ClubSettings()); }

std::string Repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

settings::SystemSettings WithTitle(std::string title) {
  settings::SystemSettings values = ClubSettings();
  values.ProgramTitle = std::move(title);
  return values;
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping the
// bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores.
std::vector<DamagedFile> DamagedFiles() {
  return {
      {"RandomBytes", RandomBytes()},
      {"NanAndInfiniteRatings", OddRatings()},
      {"NegativeAndHugeTeeCounts", OddTeeCounts()},
      {"ControlBytesAnd255InTheText", ControlAndHighBytes()},
      {"OverTheIndexRoom", OverTheRoom()},
      {"OneByte", "*"},
      {"AnIdentifierTwice", IdentifierTwice()},
  };
}

void PrintTo(const DamagedSettings& file, std::ostream* out) { *out << file.name; }

// Each row sets either the failure number or the values, not both. The presence flag is separate:
// an unfinished setup is read without failure and still counts as absent.
std::vector<DamagedSettings> DamagedSettingsFiles() {
  std::string nul_in_title = ClubLine();
  nul_in_title.insert(1, 1, '\0');
  settings::SystemSettings nul_read = ClubSettings();
  // The stored byte 0 unscrambles to the byte the title's shift takes it to.
  nul_read.ProgramTitle.insert(0, 1, static_cast<char>((0 - settings::ItemShift[0]) & 0xFF));
  const std::string long_title(1 << 20, 'A');
  settings::SystemSettings unfinished = ClubSettings();
  // One emptied item is enough for the start-up program to find no settings, while the course
  // program still reads the rest.
  unfinished.AccessKeyLetter.clear();
  return {
      {"UnterminatedQuote", "\"The TEEWISE", 62, std::nullopt, true},
      // A quote left open ends at its line end: nothing but empty items, as if the
      // file were missing.
      {"StrayQuoteAndALineEnd", "\"\r\n", 53, std::nullopt, false},
      {"EmptyItemsCutByALineEnd", "\"\",\"\",\"\r\n", 53, std::nullopt, false},
      {"TenThousandItems", Repeated("\"A\",", 9999) + "\"A\"\r\n", 62, std::nullopt, true},
      // Longer than any settings file: damaged at once, whatever it holds.
      {"TenThousandAndThirteenItems", Repeated(ClubLine(), 589), 62, std::nullopt, true},
      {"NulByteInTheTitle", nul_in_title, std::nullopt, nul_read, true},
      {"NulByteAlone", std::string(1, '\0'), 62, std::nullopt, true},
      {"OneMebibyteOfOneLine", std::string(1 << 20, 'x'), 62, std::nullopt, true},
      {"OneMebibyteTitle", settings::EncodeSettings(WithTitle(long_title)), 62, std::nullopt, true},
      {"LineEndsOnly", "\r\n\r\n  \r\n", std::nullopt, settings::SystemSettings{}, false},
      {"BlankLinesAfterTheLine", ClubLine() + "\r\n\r\n", std::nullopt, ClubSettings(), true},
      {"EndOfFileByteAfterTheLine", ClubLine() + "\x1a", std::nullopt, ClubSettings(), true},
      {"UnfinishedSetup", settings::EncodeSettings(unfinished), std::nullopt, unfinished, false},
      {"Empty", "", std::nullopt, settings::SystemSettings{}, false},
  };
}

}  // namespace robustness_test
