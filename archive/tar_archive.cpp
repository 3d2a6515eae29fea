#include "archive/tar_archive.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "archive/gzip_tar_reader.h"
#include "archive/zlib_library.h"
#include "platform/failure.h"

namespace archives {

namespace {

constexpr std::size_t kBlock = 512;
// The part of a member read, and of the compressed archive handed on, at a time, so that
// a long file costs no more memory than a short one.
constexpr std::size_t kPart = std::size_t{1} << 20;
constexpr std::size_t kOutPart = std::size_t{64} << 10;
// The largest number of the header's fields of twelve bytes: eleven octal digits.
constexpr std::uint64_t kLargestOctal = (std::uint64_t{1} << 33) - 1;
constexpr std::int64_t kLargest32BitTime = 0x7FFFFFFF;

// The gzip stream of the archive: what is put in is deflated and handed to the writer a
// part at a time.
class GzipOut {
 public:
  explicit GzipOut(const PartWriter& write) : write_(write), out_(kOutPart, '\0') {
    // 16 over the window's bits asks zlib for gzip's header and trailer of sums.
    if (zlib_.DeflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      throw platform::Failure(pc::error::kOutOfMemory, "pack archive");
    }
  }
  GzipOut(const GzipOut&) = delete;
  GzipOut& operator=(const GzipOut&) = delete;
  ~GzipOut() { zlib_.deflate_end(&stream_); }

  void Put(std::string_view bytes) { Deflate(bytes, Z_NO_FLUSH); }
  // The end of the stream, its sums and length.
  void Finish() { Deflate({}, Z_FINISH); }

 private:
  void Deflate(std::string_view bytes, int flush) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(bytes.size());
    for (;;) {
      stream_.next_out = reinterpret_cast<Bytef*>(out_.data());
      stream_.avail_out = static_cast<uInt>(out_.size());
      const int status = zlib_.deflate(&stream_, flush);
      if (status == Z_STREAM_ERROR)
        throw platform::Failure(pc::error::kOutOfMemory, "pack archive: the compressor failed");
      const std::size_t made = out_.size() - stream_.avail_out;
      if (made > 0) write_(std::string_view(out_.data(), made));
      if (flush == Z_FINISH ? status == Z_STREAM_END : stream_.avail_in == 0 && stream_.avail_out != 0) return;
    }
  }

  const ZlibLibrary zlib_;
  const PartWriter& write_;
  std::string out_;
  z_stream stream_{};
};

using Header = std::array<char, kBlock>;

void PutText(Header& header, std::size_t at, std::size_t length, std::string_view text) {
  std::memcpy(header.data() + at, text.data(), std::min(text.size(), length));
}

// A number field: octal digits, as many as fit before the field's last byte, which
// `end` closes (a NUL, or a blank as the fields of twelve bytes have it).
void PutOctal(Header& header, std::size_t at, std::size_t length, std::uint64_t value, char end) {
  for (std::size_t i = length - 1; i-- > 0;) {
    header[at + i] = static_cast<char>('0' + (value & 7u));
    value >>= 3;
  }
  header[at + length - 1] = end;
}

// A number field of eight bytes: six octal digits, a blank and a NUL, as tar writes them.
void PutShortOctal(Header& header, std::size_t at, std::uint64_t value) {
  PutOctal(header, at, 7, value, ' ');
  header[at + 7] = '\0';
}

// A time field that octal digits cannot hold (before 1970, or past the year 2242): a
// big-endian two's complement number in its first eleven bytes, the top bit of the first
// set, and a blank, as libarchive and GNU tar write and read it.
void PutBinaryTime(Header& header, std::size_t at, std::int64_t value) {
  auto bits = static_cast<std::uint64_t>(value);
  for (std::size_t i = 11; i-- > 0;) {
    header[at + i] = static_cast<char>(bits & 0xFFu);
    bits = value < 0 ? (bits >> 8) | (std::uint64_t{0xFF} << 56) : bits >> 8;
  }
  header[at] = static_cast<char>(static_cast<unsigned char>(header[at]) | 0x80u);
  header[at + 11] = ' ';
}

// The ustar header of a member of `size` bytes; the sum is the last thing written.
Header UstarHeader(std::string_view name, char type, unsigned mode, std::uint64_t size, std::int64_t modified) {
  Header header{};
  PutText(header, 0, 100, name);
  PutShortOctal(header, 100, mode & 07777u);
  PutShortOctal(header, 108, 0);  // the owner and group: none, as restore gives its own
  PutShortOctal(header, 116, 0);
  PutOctal(header, 124, 12, size, ' ');
  if (modified >= 0 && static_cast<std::uint64_t>(modified) <= kLargestOctal) {
    PutOctal(header, 136, 12, static_cast<std::uint64_t>(modified), ' ');
  } else {
    PutBinaryTime(header, 136, modified);
  }
  header[156] = type;
  PutText(header, 257, 8,
          std::string_view("ustar\0"
                           "00",
                           8));
  PutShortOctal(header, 329, 0);  // the device numbers of a plain file
  PutShortOctal(header, 337, 0);
  std::fill(header.begin() + 148, header.begin() + 156, ' ');
  unsigned sum = 0;
  for (char byte : header) sum += static_cast<unsigned char>(byte);
  PutOctal(header, 148, 7, sum, '\0');
  header[155] = ' ';
  return header;
}

// One "LENGTH KEY=VALUE\n" record of a pax header, its length counting its own digits.
std::string PaxRecord(std::string_view key, std::string_view value) {
  const std::size_t rest = key.size() + value.size() + 3;  // the blank, "=" and the line's end
  std::size_t length = rest + 1;
  while (std::to_string(length).size() + rest != length) ++length;
  std::string record = std::to_string(length);
  record.append(" ").append(key).append("=").append(value).append("\n");
  return record;
}

// The pax time of a moment: seconds, and the nanoseconds after a point when there are
// any, without the zeros that end them; a moment before 1970 counts back from it, its
// fraction too.
std::string PaxTime(std::int64_t seconds, long nanoseconds) {
  if (nanoseconds == 0) return std::to_string(seconds);
  const bool before = seconds < 0;
  // -2 s and 0.5 s after it are -1.5 s.
  const std::int64_t whole = before ? -(seconds + 1) : seconds;
  const long fraction = before ? 1'000'000'000 - nanoseconds : nanoseconds;
  std::string digits = std::to_string(fraction);
  digits.insert(0, 9 - digits.size(), '0');
  digits.erase(digits.find_last_not_of('0') + 1);
  return (before ? "-" : "") + std::to_string(whole) + "." + digits;
}

bool Ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void PutPadding(GzipOut& out, std::uint64_t size) {
  static constexpr char kZeros[kBlock] = {};
  if (const std::size_t rest = static_cast<std::size_t>(size % kBlock); rest != 0) {
    out.Put(std::string_view(kZeros, kBlock - rest));
  }
}

// A member's headers: a pax header first when the ustar header cannot hold all of it (a
// name longer than its field or beyond ASCII, a time to the nanosecond or beyond the
// field's reach, a size as large), as the full pax format has it.
void PutHeaders(GzipOut& out, const ArchiveMember& member, std::uint64_t size) {
  std::string pax;
  if (member.name.size() > 100 || !Ascii(member.name)) pax += PaxRecord("path", member.name);
  // A time past 2038 too, for readers that take the header's as 32 bits.
  const bool header_time = member.modified >= 0 && member.modified < kLargest32BitTime;
  if (member.modified_nanoseconds != 0 || !header_time) {
    pax += PaxRecord("mtime", PaxTime(member.modified, member.modified_nanoseconds));
  }
  if (size > kLargestOctal) pax += PaxRecord("size", std::to_string(size));
  if (!pax.empty()) {
    // The pax header's own mode has no bits beyond the permissions, and its time is
    // one that a reader of 32-bit times takes, as libarchive writes them.
    const std::int64_t time = std::clamp<std::int64_t>(member.modified, 0, kLargest32BitTime);
    const Header header = UstarHeader("PaxHeader/" + member.name, 'x', member.mode & 0777u, pax.size(), time);
    out.Put(std::string_view(header.data(), header.size()));
    out.Put(pax);
    PutPadding(out, pax.size());
  }
  const Header header = UstarHeader(member.name, '0', member.mode, std::min(size, kLargestOctal), member.modified);
  out.Put(std::string_view(header.data(), header.size()));
}

void PackMember(GzipOut& out, const MemberSource& source) {
  const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(source.size, 0));
  PutHeaders(out, source.header, size);
  for (std::int64_t done = 0; done < source.size;) {
    const auto most = static_cast<std::size_t>(std::min<std::int64_t>(source.size - done, kPart));
    const std::string part = source.read(done, most);
    if (part.empty())
      throw platform::Failure(pc::error::kInputPastEnd, source.header.name + " grew shorter while it was archived");
    const std::size_t taken = std::min(part.size(), most);
    out.Put(std::string_view(part).substr(0, taken));
    done += static_cast<std::int64_t>(taken);
  }
  PutPadding(out, size);
}

class TarGz : public ArchiveFormat {
 public:
  std::string Kind() const override { return GzipTarReader().Kind(); }
  bool Recognises(std::string_view bytes) const override { return GzipTarReader().Recognises(bytes); }
  std::string Extension() const override { return ".tar.gz"; }

  void Pack(const std::vector<MemberSource>& members, const PartWriter& write) const override {
    GzipOut out(write);
    for (const auto& member : members) PackMember(out, member);
    // The end: two blocks of zeros, and no padding of the last record beyond them.
    static constexpr char kEnd[2 * kBlock] = {};
    out.Put(std::string_view(kEnd, sizeof kEnd));
    out.Finish();
  }

  // The whole gzip stream's sums and length are checked before a header is read.
  std::vector<UnpackedMember> Unpack(std::string_view bytes, const UnpackLimits& limits) const override {
    return GzipTarReader().Unpack(bytes, limits);
  }
};

}  // namespace

const ArchiveFormat& TarGzFormat() {
  static const TarGz format;
  return format;
}

}  // namespace archives
