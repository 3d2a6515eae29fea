/*
 * Builds tar and zip archives in memory as strings, without touching the disk. A tar is laid out
 * as 512-byte blocks, a header and then its padded bytes for each member, closed with zero blocks
 * and passed through zlib as gzip. A zip grows as two strings side by side, the members and their
 * directory, joined once every offset is known. Names, targets and types go in as given, so a
 * caller can describe an archive no ordinary tool would write.
 */
#include "tests/data/archive_bytes.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace data_test {

namespace {

// Little-endian, as a zip wants its numbers: 0x21 in 2 bytes gives 21 00. Bits above `bytes` bytes
// are dropped.
void Put(std::string& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// An octal field of `length` bytes, its digits ended by a NUL.
void Octal(std::string& header, std::size_t at, std::size_t length, unsigned long long value) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%0*llo", static_cast<int>(length - 1), value);
  // Copies the digits alone; the NUL after them is the zero already in the header. 0660 in a field
  // of 8 becomes "0000660".
  header.replace(at, length - 1, digits, length - 1);
}

char TarType(EntryType type) {
  switch (type) {
    case EntryType::kFile: return '0';
    case EntryType::kHardLink: return '1';
    case EntryType::kLink: return '2';
    case EntryType::kFolder: return '5';
    case EntryType::kPipe: return '6';
  }
  return '0';
}

// The file type bits of a Unix mode. A hard link falls to the default and counts as a plain file.
unsigned UnixType(EntryType type) {
  switch (type) {
    case EntryType::kLink: return 0120000;
    case EntryType::kFolder: return 0040000;
    case EntryType::kPipe: return 0010000;
    default: return 0100000;
  }
}

std::string Gzipped(const std::string& bytes) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound is the worst case for this stream's settings, so the single deflate call below can
  // finish; the unused tail is cut off afterwards.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The header of a member of `size` bytes.
std::string TarHeader(const std::string& name, char type, std::size_t size, const std::string& link,
                      std::int64_t modified, const std::string& prefix) {
  std::string header(512, '\0');
  // Each replacement puts in as many bytes as it takes out, which keeps the header at 512 and
  // later fields at their offsets.
  header.replace(0, std::min<std::size_t>(name.size(), 100), name.substr(0, 100));
  Octal(header, 100, 8, 0660);
  Octal(header, 108, 8, 0);
  Octal(header, 116, 8, 0);
  Octal(header, 124, 12, size);
  Octal(header, 136, 12, static_cast<unsigned long long>(modified));
  header[156] = type;
  header.replace(157, std::min<std::size_t>(link.size(), 100), link.substr(0, 100));
  // The literal is in two parts because "\000" would be read as one NUL. The explicit 8 keeps the
  // NUL from ending the string early.
  header.replace(257, 8,
                 std::string("ustar\0"
                             "00",
                             8));
  header.replace(345, std::min<std::size_t>(prefix.size(), 155), prefix.substr(0, 155));
  // The sum is taken with its own field counted as spaces, so they must be in place before the
  // loop. The six digits then cover the first six, leaving two.
  header.replace(148, 8, "        ");
  unsigned long long sum = 0;
  for (char c : header) sum += static_cast<unsigned char>(c);
  Octal(header, 148, 7, sum);
  return header;
}

// The outer remainder keeps a whole number of blocks as it is: 3 bytes gain 509, 512 or none gain
// nothing.
std::string Padded(const std::string& bytes) { return bytes + std::string((512 - bytes.size() % 512) % 512, '\0'); }

}  // namespace

Entry File(const std::string& name, const std::string& bytes) { return {name, EntryType::kFile, bytes, ""}; }
Entry Link(const std::string& name, const std::string& target) { return {name, EntryType::kLink, "", target}; }
Entry HardLink(const std::string& name, const std::string& target) { return {name, EntryType::kHardLink, "", target}; }
Entry Special(const std::string& name, EntryType type) { return {name, type, "", ""}; }

std::string TarBlocksOf(const std::string& name, char type, const std::string& bytes, std::int64_t modified,
                        const std::string& prefix) {
  return TarHeader(name, type, bytes.size(), "", modified, prefix) + Padded(bytes);
}

std::string PaxRecord(const std::string& key, const std::string& value) {
  const std::size_t rest = 1 + key.size() + 1 + value.size() + 1;  // " KEY=VALUE\n"
  // The length counts its own digits, so it is raised until it agrees. For path=ITEM.002 the rest
  // is 15: 16 fails, since 2 + 15 is 17, and 17 holds.
  std::size_t length = rest + 1;
  while (std::to_string(length).size() + rest != length) ++length;
  return std::to_string(length) + " " + key + "=" + value + "\n";
}

// Two zero blocks mark the end of a tar.
std::string TarGzOfBlocks(const std::string& blocks) { return Gzipped(blocks + std::string(1024, '\0')); }

std::string GzipOf(const std::string& bytes) { return Gzipped(bytes); }

std::string TarGzOf(const std::vector<Entry>& entries) {
  std::string tar;
  for (const Entry& entry : entries) {
    tar +=
        TarHeader(entry.name, TarType(entry.type), entry.bytes.size(), entry.link, 661000000, "") + Padded(entry.bytes);
  }
  return TarGzOfBlocks(tar);
}

std::string TarWithPaxOnTheFirstMember() {
  // The half second can come only from the pax record, as the ustar field holds whole seconds.
  const std::string pax = PaxRecord("path", "ITEM.002") + PaxRecord("size", "3") + PaxRecord("mtime", "661000100.5");
  return TarGzOfBlocks(TarBlocksOf("PaxHeaders/ITEM.002", 'x', pax) + TarBlocksOf("ITEM.002", '0', "abc", 661000100) +
                       TarBlocksOf("ITEM.003", '0', std::string(600, 's'), 661000200));
}

std::string TarWithPrefix() { return TarGzOfBlocks(TarBlocksOf("ITEM.002", '0', "abc", 661000000, "club")); }

std::string ZipOf(const std::vector<Entry>& entries) {
  std::string zip;
  std::string central;
  for (const Entry& entry : entries) {
    // A symbolic link keeps its target as its content.
    const std::string& bytes = entry.type == EntryType::kLink ? entry.link : entry.bytes;
    const auto crc =
        static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    // Taken before the local header is added, since the directory must point at that header. After
    // "ITEM.002" with 7 bytes the next offset is 30 + 8 + 7 = 45.
    const auto offset = static_cast<unsigned>(zip.size());
    const auto size = static_cast<unsigned>(bytes.size());
    const auto name_length = static_cast<unsigned>(entry.name.size());
    Put(zip, 0x04034b50, 4);
    for (unsigned value : {20u, 0u, 0u, 0u, 0x21u}) Put(zip, value, 2);  // 1980-01-01
    // Stored members are not compressed, so the packed and unpacked sizes are the same number.
    for (unsigned value : {crc, size, size}) Put(zip, value, 4);
    Put(zip, name_length, 2);
    Put(zip, 0, 2);
    zip += entry.name + bytes;
    Put(central, 0x02014b50, 4);
    // The upper byte 3 says the entry was made on Unix, which lets a reader take the mode from the
    // upper half of the attributes below.
    for (unsigned value : {(3u << 8) | 20u, 20u, 0u, 0u, 0u, 0x21u}) Put(central, value, 2);
    for (unsigned value : {crc, size, size}) Put(central, value, 4);
    for (unsigned value : {name_length, 0u, 0u, 0u, 0u}) Put(central, value, 2);
    Put(central, (UnixType(entry.type) | 0660u) << 16, 4);
    Put(central, offset, 4);
    central += entry.name;
  }
  const auto central_offset = static_cast<unsigned>(zip.size());
  zip += central;
  Put(zip, 0x06054b50, 4);
  const auto count = static_cast<unsigned>(entries.size());
  // The disk numbers are zero, and the count stands twice: entries on this disk and entries in
  // all.
  for (unsigned value : {0u, 0u, count, count}) Put(zip, value, 2);
  Put(zip, static_cast<unsigned>(central.size()), 4);
  Put(zip, central_offset, 4);
  Put(zip, 0, 2);
  return zip;
}

}  // namespace data_test
