#include "archive/gzip_tar_reader.h"

#include <algorithm>
#include <optional>

#include "archive/gzip_stream.h"

namespace archives {

namespace {

constexpr std::size_t kBlock = 512;

// The fields of a tar header: where each begins and how long it is.
struct Field {
  std::size_t at;
  std::size_t length;
};
constexpr Field kName{0, 100};
constexpr Field kMode{100, 8};
constexpr Field kSize{124, 12};
constexpr Field kModified{136, 12};
constexpr Field kSum{148, 8};
constexpr Field kType{156, 1};
constexpr Field kMagic{257, 6};
constexpr Field kPrefix{345, 155};

[[noreturn]] void Damaged(const std::string& what) { throw ArchiveUnreadable("it is damaged: " + what); }

// A text field: up to its first NUL.
std::string TextOf(std::string_view header, Field field) {
  const std::string_view text = header.substr(field.at, field.length);
  return std::string(text.substr(0, text.find('\0')));
}

// A number field: octal digits between blanks and NULs, or, with the top bit of its
// first byte set, a big-endian binary number (GNU tar's form for large values).
std::uint64_t NumberOf(std::string_view header, Field field) {
  const std::string_view text = header.substr(field.at, field.length);
  std::uint64_t value = 0;
  if ((static_cast<unsigned char>(text[0]) & 0x80u) != 0) {
    if ((static_cast<unsigned char>(text[0]) & 0x40u) != 0) Damaged("a tar header holds a negative number");
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]) & (i == 0 ? 0x3Fu : 0xFFu);
      if (value > (UINT64_MAX >> 8)) Damaged("a tar header holds a number too large");
      value = (value << 8) | byte;
    }
    return value;
  }
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i)
    value = (value << 3) | static_cast<std::uint64_t>(text[i] - '0');
  if (i < text.size() && text.substr(i).find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos) {
    Damaged("a tar header holds a number that is none");
  }
  return value;
}

// The sum of a header with its own sum field taken as blanks.
bool SumHolds(std::string_view header) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    const bool in_sum = i >= kSum.at && i < kSum.at + kSum.length;
    sum += in_sum ? std::uint64_t{' '} : static_cast<unsigned char>(header[i]);
  }
  return sum == NumberOf(header, kSum);
}

// What a pax header says of the member after it.
struct PaxValues {
  std::optional<std::string> path;
  std::optional<std::uint64_t> size;
  std::optional<std::pair<std::int64_t, long>> modified;
};

std::uint64_t Decimal(std::string_view text, const char* what) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    Damaged(std::string("a pax header's ") + what + " is no number");
  }
  std::uint64_t value = 0;
  for (char digit : text) value = value * 10 + static_cast<std::uint64_t>(digit - '0');
  return value;
}

// The records "LENGTH KEY=VALUE\n" of a pax header; the keys of names, sizes and times
// are taken, every other is passed over.
PaxValues PaxOf(std::string_view records) {
  PaxValues values;
  while (!records.empty()) {
    const std::size_t blank = records.find(' ');
    if (blank == std::string_view::npos) Damaged("a pax header is broken");
    const std::uint64_t length = Decimal(records.substr(0, blank), "record length");
    if (length <= blank + 1 || length > records.size() || records[length - 1] != '\n')
      Damaged("a pax header is broken");
    const std::string_view record = records.substr(blank + 1, length - blank - 2);
    records.remove_prefix(length);
    const std::size_t equals = record.find('=');
    if (equals == std::string_view::npos) Damaged("a pax header is broken");
    const std::string_view key = record.substr(0, equals);
    const std::string_view value = record.substr(equals + 1);
    if (key == "path") {
      values.path = std::string(value);
    } else if (key == "size") {
      values.size = Decimal(value, "size");
    } else if (key == "mtime") {
      // A moment before 1970 counts back from it, its fraction too: -1.5 is 0.5 s after -2.
      const bool before = value.starts_with('-');
      const std::string_view moment = value.substr(before ? 1 : 0);
      const std::size_t point = moment.find('.');
      auto seconds = static_cast<std::int64_t>(Decimal(moment.substr(0, point), "time"));
      long nanoseconds = 0;
      if (point != std::string_view::npos) {
        std::string fraction(moment.substr(point + 1, 9));
        fraction.resize(9, '0');
        nanoseconds = static_cast<long>(Decimal(fraction, "time"));
      }
      if (before) {
        seconds = -seconds;
        if (nanoseconds != 0) {
          seconds -= 1;
          nanoseconds = 1'000'000'000 - nanoseconds;
        }
      }
      values.modified = std::pair{seconds, nanoseconds};
    }
  }
  return values;
}

MemberKind KindOf(char type) {
  switch (type) {
    case '0':
    case '\0':
    case '7': return MemberKind::kFile;
    case '1': return MemberKind::kHardLink;
    case '2': return MemberKind::kLink;
    case '5': return MemberKind::kFolder;
    default: return MemberKind::kOther;
  }
}

class GzipTar : public ArchiveReader {
 public:
  std::string Kind() const override { return "a gzip-compressed tar archive"; }
  bool Recognises(std::string_view bytes) const override { return bytes.starts_with("\x1F\x8B"); }

  std::vector<UnpackedMember> Unpack(std::string_view bytes, const UnpackLimits& limits) const override {
    const std::string tar = UnpackGzip(bytes, TarRoom(limits));
    const std::string_view all(tar);
    std::vector<UnpackedMember> members;
    std::size_t total = 0;
    std::optional<PaxValues> pax;
    for (std::size_t at = 0;;) {
      if (at + kBlock > all.size()) throw ArchiveUnreadable("it is cut short");
      const std::string_view header = all.substr(at, kBlock);
      if (header.find_first_not_of('\0') == std::string_view::npos) break;  // the end
      if (!SumHolds(header)) Damaged("a tar header's sum does not hold");
      const char type = header[kType.at];
      std::uint64_t size = NumberOf(header, kSize);
      if (pax && pax->size && type != 'x' && type != 'g') size = *pax->size;
      at += kBlock;
      if (size > all.size() - at) throw ArchiveUnreadable("it is cut short");
      const std::string_view data = all.substr(at, static_cast<std::size_t>(size));
      at += (static_cast<std::size_t>(size) + kBlock - 1) / kBlock * kBlock;
      at = std::min(at, all.size());
      if (type == 'x') {
        pax = PaxOf(data);
        continue;
      }
      if (type == 'g') continue;  // what applies to the whole archive names no member
      if (members.size() == limits.members) {
        throw ArchiveUnreadable("it holds more than " + std::to_string(limits.members) + " files");
      }
      UnpackedMember unpacked;
      unpacked.kind = KindOf(type);
      std::string name = TextOf(header, kName);
      // Only the ustar of POSIX ("ustar" and a NUL) has a prefix there; GNU tar's own
      // format ("ustar" and two blanks) keeps the access and change times in its place.
      if (TextOf(header, kMagic) == "ustar" && !TextOf(header, kPrefix).empty()) {
        name = TextOf(header, kPrefix).append("/").append(name);
      }
      unpacked.member.name = pax && pax->path ? *pax->path : name;
      unpacked.member.mode = static_cast<unsigned>(NumberOf(header, kMode) & 07777u);
      // The pax time stands for the header's, which cannot hold a time before 1970 but as
      // a negative binary number.
      if (pax && pax->modified) {
        unpacked.member.modified = pax->modified->first;
        unpacked.member.modified_nanoseconds = pax->modified->second;
      } else {
        unpacked.member.modified = static_cast<std::int64_t>(NumberOf(header, kModified));
      }
      pax.reset();
      if (unpacked.kind == MemberKind::kFile) {
        total += data.size();
        if (total > limits.bytes) {
          throw ArchiveUnreadable("it unpacks to more than " + std::to_string(limits.bytes) + " bytes");
        }
        unpacked.member.bytes = std::string(data);
      }
      members.push_back(std::move(unpacked));
    }
    return members;
  }
};

}  // namespace

const ArchiveReader& GzipTarReader() {
  static const GzipTar reader;
  return reader;
}

}  // namespace archives
