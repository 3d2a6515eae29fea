/*
 * Packs files into a zip and takes one apart again, with zlib doing the deflating and the sums.
 * Packing first proves that the result fits in 32-bit counts, then streams each member as a
 * header, deflated data and a descriptor, remembering what the central directory at the end has to
 * repeat. That directory relies on a running count of the bytes emitted, so members come first and
 * the end once, after them. Unpacking goes the other way, from the end record to the directory and
 * from there to each member, and throws where two records disagree.
 */
#include "archive/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "archive/zlib_library.h"
#include "platform/failure.h"

namespace archives {

namespace {

// The records of a zip (PKWARE's APPNOTE), each known by its signature.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kDataDescriptor = 0x08074b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentral = 0x06054b50;
constexpr std::size_t kLocalHeaderLength = 30;
constexpr std::size_t kCentralHeaderLength = 46;
constexpr std::size_t kEndOfCentralLength = 22;
constexpr std::size_t kMostComment = 0xFFFF;

constexpr std::uint16_t kVersion = 20;            // 2.0: deflate
constexpr std::uint16_t kMadeByUnix = 3 << 8;     // the upper attributes are Unix's mode
constexpr std::uint16_t kSumsAfterData = 0x0008;  // crc and sizes in a data descriptor
constexpr std::uint16_t kEncrypted = 0x0001;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// The extra fields of a file's time.
constexpr std::uint16_t kNtfsField = 0x000a;  // 100 ns since 1601 UTC
constexpr std::uint16_t kUnixTimeField = 0x5455;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// The 369 years between the two epochs hold 134774 days, and 134774 * 86400 gives this number.
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

constexpr unsigned kRegularFile = 0100000;
// Masks the file type out of a Unix mode; the permission bits below it are taken with 07777.
constexpr unsigned kTypeBits = 0170000;
constexpr unsigned kLinkType = 0120000;
constexpr unsigned kFolderType = 0040000;
constexpr std::uint32_t kDosReadOnly = 0x01;
constexpr std::uint32_t kDosFolder = 0x10;

// The part of a member read and deflated at a time.
constexpr std::size_t kPart = std::size_t{1} << 20;
// The largest value of a 32-bit field. Pack uses it as the ceiling of the whole archive, Unpack as
// the mark of a zip64 entry.
constexpr std::uint64_t kMostZip = 0xFFFFFFFF;

// Numbers in a zip stand with their low byte first: 0x0403 becomes 03 04. Bits above the sixteenth
// are dropped without notice, so the value has to fit beforehand.
void Put16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFFu));
  out.push_back(static_cast<char>((value >> 8) & 0xFFu));
}
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFFu);
  Put16(out, value >> 16);
}
void Put64(std::string& out, std::uint64_t value) {
  Put32(out, static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
  Put32(out, static_cast<std::uint32_t>(value >> 32));
}

// Reads `length` bytes, at most 4, as a little-endian number by starting from the last: 50 4b 03
// 04 gives 0x04034b50. Nothing is checked against the end of `bytes`, so each caller makes sure
// first that the bytes are there.
std::uint32_t Get(std::string_view bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = length - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}
std::uint64_t Get64(std::string_view bytes, std::size_t at) {
  return Get(bytes, at, 4) | (std::uint64_t{Get(bytes, at + 4, 4)} << 32);
}

// The date and time of the zip's own field, in the local time that Explorer shows; a
// moment before 1980, which it cannot hold, as its first.
struct DosStamp {
  unsigned time = 0;
  unsigned date = (1u << 5) | 1u;  // 1980-01-01
};

// The year has 7 bits counted from 1980, hence tm_year 80 to 207; a moment after 2107 also becomes
// 1980-01-01. Seconds are kept in steps of two. 2026-12-22 13:45:31 gives the time 13<<11 | 45<<5
// | 15 = 28079 and the date 46<<9 | 12<<5 | 22 = 23958.
DosStamp DosStampOf(LocalTimeAt local_time, std::int64_t seconds) {
  const std::tm local = local_time(seconds);
  if (local.tm_year < 80 || local.tm_year > 207) return {};
  return {static_cast<unsigned>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2)),
          static_cast<unsigned>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday)};
}

// The extra fields of a member's time: NTFS's to 100 ns, and Unix's to the second where
// it can hold the moment.
std::string TimeFields(const ArchiveMember& header) {
  std::string fields;
  Put16(fields, kNtfsField);
  // The length counts what follows it: 4 reserved bytes, the tag and its size of 2 bytes each, and
  // three times of 8 bytes.
  Put16(fields, 32);
  Put32(fields, 0);
  Put16(fields, 1);  // the tag of the three times
  Put16(fields, 24);
  // One second and 250 ns after 1970 began gives 116444736010000002 ticks; what is left below 100
  // ns is cut off.
  const std::uint64_t ticks = static_cast<std::uint64_t>((header.modified + kSecondsFrom1601To1970) * kTicksPerSecond +
                                                         header.modified_nanoseconds / 100);
  for (int i = 0; i < 3; ++i) Put64(fields, ticks);  // changed, read and made alike
  // The Unix field has 32 signed bits, which end in January 2038. Outside this range it is left
  // out and the NTFS field alone carries the moment.
  if (header.modified >= 0 && header.modified <= std::numeric_limits<std::int32_t>::max()) {
    Put16(fields, kUnixTimeField);
    Put16(fields, 5);
    fields.push_back('\x01');  // the time of the last change alone
    Put32(fields, static_cast<std::uint32_t>(header.modified));
  }
  return fields;
}

// What the central directory keeps of a member once it is written.
struct Written {
  // Borrowed from the MemberSource given to Member(), which therefore has to stay in place until
  // End() has written the directory.
  const ArchiveMember* header;
  DosStamp stamp;
  std::uint32_t crc;
  std::uint32_t packed;
  std::uint32_t size;
  std::uint32_t offset;
};

// One deflate stream, for one member. It can't be copied, because zlib's inner state points back
// to the z_stream it was set up with.
struct Deflater {
  ZlibLibrary zlib;
  z_stream stream{};
  Deflater() {
    // Negative window bits ask for raw deflate without zlib's own header and checksum, which is
    // the form a zip holds; Inflated() asks for the same.
    if (zlib.DeflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw platform::Failure(pc::error::kOutOfMemory, "pack archive");
    }
  }
  ~Deflater() { zlib.deflate_end(&stream); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
};

// Writes one archive front to back and never goes back to change a byte. Call Member() for each
// file, then End() once. The PartWriter is held by reference and has to outlive the writer.
class ZipWriter {
 public:
  ZipWriter(LocalTimeAt local_time, const PartWriter& write) : local_time_(local_time), write_(write) {}

  void Member(const MemberSource& source) {
    const ArchiveMember& header = source.header;
    // The offset is taken before the header is emitted, so that it points to the header's first
    // byte. The crc and the packed size are filled in once the data has gone out.
    Written written{&header, DosStampOf(local_time_, header.modified), 0,
                    0,       static_cast<std::uint32_t>(source.size),  static_cast<std::uint32_t>(offset_)};
    const std::string fields = TimeFields(header);
    std::string local;
    Put32(local, kLocalHeader);
    Put16(local, kVersion);
    // Tells a reader that the three zeros below are no real sums and that a descriptor follows the
    // data. The directory repeats the flag.
    Put16(local, kSumsAfterData);
    Put16(local, kDeflated);
    Put16(local, written.stamp.time);
    Put16(local, written.stamp.date);
    Put32(local, 0);  // the sums follow the data
    Put32(local, 0);
    Put32(local, 0);
    Put16(local, static_cast<unsigned>(header.name.size()));
    Put16(local, static_cast<unsigned>(fields.size()));
    Emit(local + header.name + fields);

    Deflater deflater;
    uLong crc = deflater.zlib.crc32(0, nullptr, 0);
    // Reads and deflates up to kPart bytes a turn: a file of 2.5 MiB takes turns of 1, 1 and 0.5
    // MiB if each read is full, and a shorter read only adds turns. An empty file still takes one
    // turn, without reading, because deflate has to write the end of its stream.
    for (std::int64_t done = 0;;) {
      const auto most = static_cast<std::size_t>(std::min<std::int64_t>(source.size - done, kPart));
      std::string part;
      if (most > 0) {
        // An empty answer before the promised size means that the file shrank. What was already
        // emitted stays with the receiver, who has to discard it when this throws.
        part = source.read(done, most);
        if (part.empty())
          throw platform::Failure(pc::error::kInputPastEnd, header.name + " grew shorter while it was archived");
        // Cuts off what a read returns beyond the request, so that `done` lands exactly on
        // source.size; past it, the test for the last part would never hold.
        part.resize(std::min(part.size(), most));
        done += static_cast<std::int64_t>(part.size());
        crc = deflater.zlib.crc32(crc, reinterpret_cast<const Bytef*>(part.data()), static_cast<uInt>(part.size()));
      }
      const bool last = done == source.size;
      // Without a flush, deflate may hold input back and emit it with a later part. Only the last
      // part finishes the stream, so the packed size is the sum over all turns.
      written.packed += Deflate(deflater, part, last ? Z_FINISH : Z_NO_FLUSH);
      if (last) break;
    }
    written.crc = static_cast<std::uint32_t>(crc);
    std::string descriptor;
    Put32(descriptor, kDataDescriptor);
    Put32(descriptor, written.crc);
    Put32(descriptor, written.packed);
    Put32(descriptor, written.size);
    Emit(descriptor);
    written_.push_back(written);
  }

  // Writes a directory entry for each member in the order written, then the end record. The place
  // of the directory is noted before it is emitted, and its size is that of the string built here.
  void End() {
    const auto central_offset = static_cast<std::uint32_t>(offset_);
    std::string central;
    for (const Written& member : written_) {
      const ArchiveMember& header = *member.header;
      // Built again from the same header, so the times in the directory match those of the local
      // header.
      const std::string fields = TimeFields(header);
      Put32(central, kCentralHeader);
      // The high byte names the system whose attributes follow, the low byte the zip version:
      // 0x0314. Without the Unix mark, ModeOf() would not look at the mode.
      Put16(central, kMadeByUnix | kVersion);
      Put16(central, kVersion);
      Put16(central, kSumsAfterData);
      Put16(central, kDeflated);
      Put16(central, member.stamp.time);
      Put16(central, member.stamp.date);
      Put32(central, member.crc);
      Put32(central, member.packed);
      Put32(central, member.size);
      Put16(central, static_cast<unsigned>(header.name.size()));
      Put16(central, static_cast<unsigned>(fields.size()));
      Put16(central, 0);  // no comment
      Put16(central, 0);  // the first disk
      Put16(central, 0);  // binary
      const std::uint32_t mode = header.mode & 07777u;
      // Unix's mode fills the upper half, and DOS's read-only bit is set when nobody may write:
      // 0644 gives 0x81A40000, 0444 gives 0x81240001.
      Put32(central, ((kRegularFile | mode) << 16) | ((mode & 0222u) == 0 ? kDosReadOnly : 0));
      Put32(central, member.offset);
      central += header.name + fields;
    }
    Emit(central);
    std::string end;
    Put32(end, kEndOfCentral);
    Put16(end, 0);
    Put16(end, 0);
    // The count on this disk and the count in all, which are equal in an archive of one disk;
    // Unpack refuses two that differ.
    Put16(end, static_cast<unsigned>(written_.size()));
    Put16(end, static_cast<unsigned>(written_.size()));
    Put32(end, static_cast<std::uint32_t>(central.size()));
    Put32(end, central_offset);
    Put16(end, 0);
    Emit(end);
  }

 private:
  // The only way out to the receiver. The offsets in the directory come from this count, so bytes
  // written past it would shift each later one.
  void Emit(std::string_view bytes) {
    write_(bytes);
    offset_ += bytes.size();
  }

  // Deflates `part` and emits what comes out; how many bytes that was.
  std::uint32_t Deflate(Deflater& deflater, const std::string& part, int flush) {
    z_stream& stream = deflater.stream;
    // zlib declares its input as not const but only reads it; the cast changes nothing in `part`.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
    stream.avail_in = static_cast<uInt>(part.size());
    std::uint32_t out_total = 0;
    int status = Z_OK;
    // A full buffer may mean that more output is waiting, so the loop goes on until one is left
    // partly empty, and when finishing also until the stream's end is reported. By then zlib has
    // consumed all of `part`, which the caller may drop.
    do {
      Bytef out[65536];
      stream.next_out = out;
      stream.avail_out = sizeof out;
      status = deflater.zlib.deflate(&stream, flush);
      if (status == Z_STREAM_ERROR)
        throw platform::Failure(pc::error::kOutOfMemory, "pack archive: " + std::string(stream.msg));
      const auto produced = static_cast<std::uint32_t>(sizeof out - stream.avail_out);
      Emit(std::string_view(reinterpret_cast<const char*>(out), produced));
      out_total += produced;
    } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    return out_total;
  }

  LocalTimeAt local_time_;
  const PartWriter& write_;
  std::uint64_t offset_ = 0;
  std::vector<Written> written_;
};

// ---- reading

[[noreturn]] void Damaged(const std::string& what) { throw ArchiveUnreadable("it is damaged: " + what); }

// A zip holds files of 4 GiB or more, or that many bytes, only in its 64-bit kind; the
// club's files are far smaller.
[[noreturn]] void RefuseZip64() {
  throw ArchiveUnreadable(
      "it is a zip of the 64-bit kind, which only files of 4 GiB or more need: archives of files that large are not "
      "club backups");
}

// The end record's place: the last signature that the archive's end, with its comment,
// follows exactly.
std::size_t EndOfCentralIn(std::string_view bytes) {
  if (bytes.size() < kEndOfCentralLength) throw ArchiveUnreadable("it is cut short");
  const std::size_t last = bytes.size() - kEndOfCentralLength;
  // A comment has at most 65535 bytes, so the record can't begin earlier. For an archive of 100000
  // bytes the search runs from 99978 down to 34443, both included.
  const std::size_t first = last > kMostComment ? last - kMostComment : 0;
  bool signature_seen = false;
  for (std::size_t at = last + 1; at-- > first;) {
    if (Get(bytes, at, 4) != kEndOfCentral) continue;
    // The 16 bits at 20 are the length of the comment. A signature that merely occurs inside the
    // comment or the data is passed over unless its length happens to reach the end exactly.
    if (at + kEndOfCentralLength + Get(bytes, at + 20, 2) == bytes.size()) return at;
    signature_seen = true;
  }
  throw ArchiveUnreadable(signature_seen ? "it holds more after its end" : "it is cut short");
}

struct TimeOf {
  std::int64_t seconds = 0;
  long nanoseconds = 0;
};

// The time of a member from its extra fields, NTFS's before Unix's; none when it has neither.
std::optional<TimeOf> TimeFromFields(std::string_view fields) {
  std::optional<TimeOf> unix_time;
  // Walks the fields, each a 2-byte id, a 2-byte length and that many bytes. A rest of fewer than
  // 4 bytes is ignored.
  for (std::size_t at = 0; at + 4 <= fields.size();) {
    const std::uint32_t id = Get(fields, at, 2);
    const std::size_t length = Get(fields, at + 2, 2);
    // A length that runs past the end is clipped to what is there; the step below then leaves the
    // loop.
    const std::string_view field = fields.substr(at + 4, std::min(length, fields.size() - at - 4));
    at += 4 + length;
    // The first 4 bytes are reserved. The tag and its size follow, and the time of the last change
    // is the first of the three, at 8.
    if (id == kNtfsField && field.size() >= 32 && Get(field, 4, 2) == 1 && Get(field, 6, 2) >= 24) {
      // Clearing the top bit keeps the signed number from being negative, so the division and
      // remainder below give nanoseconds from 0 up.
      const auto ticks = static_cast<std::int64_t>(Get64(field, 8) & 0x7FFFFFFFFFFFFFFFu);
      // Returns at once, while a Unix time only waits for the end of the loop; so the finer time
      // wins in whichever order the fields stand. 116444736010000002 ticks give second 1 and 200
      // ns.
      return TimeOf{ticks / kTicksPerSecond - kSecondsFrom1601To1970, static_cast<long>(ticks % kTicksPerSecond * 100)};
    }
    if (id == kUnixTimeField && field.size() >= 5 && (field[0] & 1) != 0) {
      // Read as signed, so that a moment before 1970 comes out negative: 0xFFFFFFFF is -1.
      unix_time = TimeOf{static_cast<std::int32_t>(Get(field, 1, 4)), 0};
    }
  }
  return unix_time;
}

// The zip's own date and time field, taken for UTC: only a zip with neither time field
// (made by hand) has nothing better.
std::int64_t SecondsOfDosStamp(std::uint32_t time, std::uint32_t date) {
  const int year = 1980 + static_cast<int>(date >> 9);
  // The field's 4 bits can hold 0 and 13 to 15, and the day's 5 bits a 0. Clamping keeps the
  // formula within its range instead of refusing the archive.
  const int month = std::clamp(static_cast<int>((date >> 5) & 0xF), 1, 12);
  const int day = std::clamp(static_cast<int>(date & 0x1F), 1, 31);
  // Days from 1970-01-01 to the date, by the civil calendar's rule.
  const int y = year - (month <= 2 ? 1 : 0);
  // The year is counted from March, which puts the leap day last. For 2026-12-22 the era is 5, the
  // year in it 26 and the day of the year 296, so 5 * 146097 + 9792 - 719468 = 20809 days since
  // 1970.
  const int era = y / 400;
  const int of_era = y - era * 400;
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int of_cycle = of_era * 365 + of_era / 4 - of_era / 100 + day_of_year;
  const std::int64_t days = std::int64_t{era} * 146097 + of_cycle - 719468;
  const std::int64_t hours = time >> 11;
  const std::int64_t minutes = (time >> 5) & 0x3F;
  const std::int64_t seconds = (time & 0x1F) * std::int64_t{2};
  return days * 86400 + hours * 3600 + minutes * 60 + seconds;
}

// Unpacks raw deflate data that must yield exactly `size` bytes and use up all of `packed`. The
// room is reserved at once from the directory's claim, so the caller checks `size` against its
// limit first.
std::string Inflated(const ZlibLibrary& zlib, std::string_view packed, std::size_t size) {
  z_stream stream{};
  if (zlib.InflateInit2(&stream, -MAX_WBITS) != Z_OK)
    throw platform::Failure(pc::error::kOutOfMemory, "unpack archive");
  std::string bytes(size, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  // One byte of room more than the size tells a member that unpacks to more.
  Bytef spare = 0;
  stream.next_out = size > 0 ? reinterpret_cast<Bytef*>(bytes.data()) : &spare;
  stream.avail_out = size > 0 ? static_cast<uInt>(size) : 1;
  int status = zlib.inflate(&stream, Z_FINISH);
  // The room is full but the end of the stream has not been seen. With one spare byte an honest
  // stream now ends without using it, while one that holds more writes it, and total_out becomes
  // size + 1.
  if (status == Z_BUF_ERROR && stream.avail_out == 0 && size > 0) {
    stream.next_out = &spare;
    stream.avail_out = 1;
    status = zlib.inflate(&stream, Z_FINISH);
  }
  const bool whole = status == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == size;
  // Comes before the throw below, since nothing else would release the stream's memory.
  zlib.inflate_end(&stream);
  if (!whole) Damaged("a file's compressed data do not hold");
  return bytes;
}

// A name ending in a slash is a folder whatever the attributes say. After that the Unix type
// counts where a Unix system made the entry, with no type bits taken for a file, and otherwise
// DOS's folder bit.
MemberKind KindOf(std::uint32_t made_by, std::uint32_t attributes, const std::string& name) {
  if (name.ends_with('/')) return MemberKind::kFolder;
  if ((made_by >> 8) == 3) {
    switch ((attributes >> 16) & kTypeBits) {
      case 0:
      case kRegularFile: return MemberKind::kFile;
      case kLinkType: return MemberKind::kLink;
      case kFolderType: return MemberKind::kFolder;
      default: return MemberKind::kOther;
    }
  }
  return (attributes & kDosFolder) != 0 ? MemberKind::kFolder : MemberKind::kFile;
}

// Without a Unix mode, one is made up from the read-only bit; Unpack marks it through mode_kept as
// not the file's own.
unsigned ModeOf(std::uint32_t made_by, std::uint32_t attributes) {
  if ((made_by >> 8) == 3) return (attributes >> 16) & 07777u;
  return (attributes & kDosReadOnly) != 0 ? 0444u : 0666u;
}

}  // namespace

// The second signature is the end record, with which a zip without members begins. A zip with
// other bytes in front is not recognised.
bool ZipFormat::Recognises(std::string_view bytes) const {
  return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

void ZipFormat::Pack(const std::vector<MemberSource>& members, const PartWriter& write) const {
  // A zip counts its bytes in 32 bits: the files and the most that deflate can add to
  // them (zlib's bound), with each member's records, must fit.
  std::uint64_t most = kEndOfCentralLength;
  for (const auto& member : members) {
    const auto size = static_cast<std::uint64_t>(member.size);
    // A file of 1 MiB counts as 1048576 + 256 + 64 + 0 + 13 bytes, plus its records. The 64 leaves
    // room for the 45 bytes that TimeFields() writes at most and has to grow with them; the 16 is
    // the descriptor.
    most += size + (size >> 12) + (size >> 14) + (size >> 25) + 13 + 2 * (kCentralHeaderLength + 64) + 16 +
            2 * member.header.name.size();
  }
  if (members.size() > 0xFFFF || most > kMostZip) {
    throw platform::Failure(pc::error::kDiskFull,
                            "pack archive: the club's files are more than a zip archive holds (4 GiB)");
  }
  // From here on, the narrowing of sizes and offsets to 32 bits in ZipWriter loses nothing.
  ZipWriter writer(local_time_, write);
  for (const auto& member : members) writer.Member(member);
  writer.End();
}

std::vector<UnpackedMember> ZipFormat::Unpack(std::string_view bytes, const UnpackLimits& limits) const {
  if (!Recognises(bytes)) throw ArchiveUnreadable("it is not a zip archive");
  const std::size_t end = EndOfCentralIn(bytes);
  if (Get(bytes, end + 4, 2) != 0 || Get(bytes, end + 6, 2) != 0) {
    throw ArchiveUnreadable("it is split over several disks");
  }
  const std::size_t count = Get(bytes, end + 10, 2);
  const std::size_t central_size = Get(bytes, end + 12, 4);
  const std::size_t central_offset = Get(bytes, end + 16, 4);
  if (count == 0xFFFF || central_offset == 0xFFFFFFFF) RefuseZip64();
  if (Get(bytes, end + 8, 2) != count) Damaged("its directory counts its files twice differently");
  // The directory has to end exactly where the end record begins. This also bounds every later
  // read of an entry by `end`.
  if (central_offset > end || central_size != end - central_offset) Damaged("its directory is not where it ends");
  if (count > limits.members)
    throw ArchiveUnreadable("it holds more than " + std::to_string(limits.members) + " files");

  const ZlibLibrary zlib;
  std::vector<UnpackedMember> members;
  std::size_t total = 0;
  std::size_t at = central_offset;
  for (std::size_t n = 0; n < count; ++n) {
    if (at + kCentralHeaderLength > end || Get(bytes, at, 4) != kCentralHeader) Damaged("its directory is broken");
    const std::uint32_t made_by = Get(bytes, at + 4, 2);
    const std::uint32_t flags = Get(bytes, at + 8, 2);
    const std::uint32_t method = Get(bytes, at + 10, 2);
    const std::uint32_t dos_time = Get(bytes, at + 12, 2);
    const std::uint32_t dos_date = Get(bytes, at + 14, 2);
    // Sums and sizes are taken from the directory, because a local header followed by a descriptor
    // may hold zeros in their place.
    const std::uint32_t crc = Get(bytes, at + 16, 4);
    const std::size_t packed_size = Get(bytes, at + 20, 4);
    const std::size_t size = Get(bytes, at + 24, 4);
    const std::size_t name_length = Get(bytes, at + 28, 2);
    const std::size_t fields_length = Get(bytes, at + 30, 2);
    const std::size_t comment_length = Get(bytes, at + 32, 2);
    const std::uint32_t attributes = Get(bytes, at + 38, 4);
    const std::size_t local = Get(bytes, at + 42, 4);
    // Fields of all ones stand in a zip64 field of their own.
    if (packed_size == kMostZip || size == kMostZip || local == kMostZip) RefuseZip64();
    const std::size_t next = at + kCentralHeaderLength + name_length + fields_length + comment_length;
    if (next > end) Damaged("its directory is broken");
    UnpackedMember unpacked;
    unpacked.member.name = std::string(bytes.substr(at + kCentralHeaderLength, name_length));
    const std::string_view fields = bytes.substr(at + kCentralHeaderLength + name_length, fields_length);
    // Moves on to the next entry already; the code below uses only the values read above.
    at = next;

    unpacked.kind = KindOf(made_by, attributes, unpacked.member.name);
    unpacked.member.mode = ModeOf(made_by, attributes);
    unpacked.member.mode_kept = (made_by >> 8) == 3;
    if (const auto time = TimeFromFields(fields)) {
      unpacked.member.modified = time->seconds;
      unpacked.member.modified_nanoseconds = time->nanoseconds;
    } else {
      unpacked.member.modified = SecondsOfDosStamp(dos_time, dos_date);
    }
    if ((flags & kEncrypted) != 0) throw ArchiveUnreadable("it is encrypted");
    if (method != kStored && method != kDeflated) {
      throw ArchiveUnreadable("it is compressed in a way MODD does not read (method " + std::to_string(method) + ")");
    }
    if (local + kLocalHeaderLength > central_offset || Get(bytes, local, 4) != kLocalHeader) {
      Damaged("a file's header is missing");
    }
    // The local header has name and field lengths of its own, and its extra fields may differ in
    // length from the directory's, so the data's place is worked out from these.
    const std::size_t data = local + kLocalHeaderLength + Get(bytes, local + 26, 2) + Get(bytes, local + 28, 2);
    // Compares by subtraction after `data` is known to be within bounds, so that the difference
    // can't wrap below zero.
    if (data > central_offset || packed_size > central_offset - data) Damaged("a file runs past the directory");
    if (bytes.substr(local + kLocalHeaderLength, Get(bytes, local + 26, 2)) != unpacked.member.name) {
      Damaged("a file's name differs from its directory's");
    }
    // Only files are unpacked. Folders, links and other kinds are returned with their kind and no
    // bytes, for the caller to judge.
    if (unpacked.kind == MemberKind::kFile) {
      total += size;
      // Checked before anything is unpacked. The claimed size can be counted on here, since a
      // stored file must equal it and Inflated() accepts no other length.
      if (total > limits.bytes) {
        throw ArchiveUnreadable("it unpacks to more than " + std::to_string(limits.bytes) + " bytes");
      }
      const std::string_view packed = bytes.substr(data, packed_size);
      if (method == kStored && packed_size != size) Damaged("a stored file's sizes differ");
      unpacked.member.bytes = method == kStored ? std::string(packed) : Inflated(zlib, packed, size);
      const auto sum =
          zlib.crc32(zlib.crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(unpacked.member.bytes.data()),
                     static_cast<uInt>(unpacked.member.bytes.size()));
      if (sum != crc) Damaged("the sum of " + unpacked.member.name + " does not hold");
    }
    members.push_back(std::move(unpacked));
  }
  // The count is used up, so anything left before the end record would be entries that the count
  // conceals.
  if (at != end) Damaged("its directory holds more than its files");
  return members;
}

}  // namespace archives
