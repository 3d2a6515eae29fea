#include "archive/posix/tar_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/types.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>

#include "archive/gzip_stream.h"
#include "platform/failure.h"

namespace archives {

namespace {

// Marked as failed first, a writer left by a failure writes no end of an archive that
// has none; one that was closed has written all already.
struct WriterDeleter {
  void operator()(archive* writer) const {
    archive_write_fail(writer);
    archive_write_free(writer);
  }
};
struct ReaderDeleter {
  void operator()(archive* reader) const { archive_read_free(reader); }
};
struct EntryDeleter {
  void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

std::string ErrorOf(archive* handle) {
  const char* text = archive_error_string(handle);
  return text != nullptr ? text : "archive error";
}

// The part of a member copied at a time, so that a long file costs no more memory than a
// short one.
constexpr std::size_t kPart = std::size_t{1} << 20;

// Where libarchive's output goes: the caller's writer, and what it raised, kept until
// libarchive has returned, since no exception may cross its C frames.
struct Output {
  const PartWriter& write;
  std::exception_ptr failure;
};

la_ssize_t WriteOut(archive* /*writer*/, void* output, const void* buffer, std::size_t length) {
  auto& out = *static_cast<Output*>(output);
  try {
    out.write(std::string_view(static_cast<const char*>(buffer), length));
    return static_cast<la_ssize_t>(length);
  } catch (...) {
    out.failure = std::current_exception();
    return -1;
  }
}

// A failure of the writer is raised as it was; else libarchive's own, which only the
// memory or the compressor can give.
[[noreturn]] void FailPacking(archive* writer, const Output& output) {
  if (output.failure) std::rethrow_exception(output.failure);
  throw platform::Failure(pc::error::kOutOfMemory, "pack archive: " + ErrorOf(writer));
}

void PackMember(archive* writer, const MemberSource& source, const Output& output) {
  std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
  if (!entry) throw platform::Failure(pc::error::kOutOfMemory, "pack archive");
  const ArchiveMember& header = source.header;
  archive_entry_set_pathname(entry.get(), header.name.c_str());
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), static_cast<mode_t>(header.mode & 07777));
  archive_entry_set_size(entry.get(), static_cast<la_int64_t>(source.size));
  archive_entry_set_mtime(entry.get(), static_cast<time_t>(header.modified), header.modified_nanoseconds);
  if (archive_write_header(writer, entry.get()) != ARCHIVE_OK) FailPacking(writer, output);
  for (std::int64_t done = 0; done < source.size;) {
    const auto most = static_cast<std::size_t>(std::min<std::int64_t>(source.size - done, kPart));
    const std::string part = source.read(done, most);
    if (part.empty())
      throw platform::Failure(pc::error::kInputPastEnd, header.name + " grew shorter while it was archived");
    const std::size_t taken = std::min(part.size(), most);
    if (archive_write_data(writer, part.data(), taken) != static_cast<la_ssize_t>(taken)) {
      FailPacking(writer, output);
    }
    done += static_cast<std::int64_t>(taken);
  }
}

MemberKind KindOf(archive_entry* entry) {
  if (archive_entry_hardlink(entry) != nullptr) return MemberKind::kHardLink;
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG: return MemberKind::kFile;
    case AE_IFLNK: return MemberKind::kLink;
    case AE_IFDIR: return MemberKind::kFolder;
    default: return MemberKind::kOther;
  }
}

std::string NameOf(archive_entry* entry) {
  if (const char* name = archive_entry_pathname(entry)) return name;
  if (const char* name = archive_entry_pathname_utf8(entry)) return name;
  return "";
}

class TarGz : public ArchiveFormat {
 public:
  std::string Kind() const override { return "a gzip-compressed tar archive"; }
  bool Recognises(std::string_view bytes) const override { return bytes.starts_with("\x1F\x8B"); }
  std::string Extension() const override { return ".tar.gz"; }

  void Pack(const std::vector<MemberSource>& members, const PartWriter& write) const override {
    Output output{write, nullptr};
    std::unique_ptr<archive, WriterDeleter> writer(archive_write_new());
    if (!writer) throw platform::Failure(pc::error::kOutOfMemory, "pack archive");
    // The full pax format, for the time of each file to the nanosecond.
    if (archive_write_set_format_pax(writer.get()) != ARCHIVE_OK ||
        archive_write_add_filter_gzip(writer.get()) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(writer.get(), 1) != ARCHIVE_OK ||
        archive_write_open(writer.get(), &output, nullptr, WriteOut, nullptr) != ARCHIVE_OK) {
      FailPacking(writer.get(), output);
    }
    for (const auto& member : members) PackMember(writer.get(), member, output);
    if (archive_write_close(writer.get()) != ARCHIVE_OK) FailPacking(writer.get(), output);
  }

  std::vector<UnpackedMember> Unpack(std::string_view bytes, const UnpackLimits& limits) const override {
    // libarchive reads a tar only to its end mark and never checks gzip's sums, so a
    // backup cut short after its last member, or damaged inside one, would read as a good
    // one: zlib reads the whole stream first, with room for the tar's own headers and end
    // besides the members' bytes.
    UnpackGzip(bytes, TarRoom(limits));
    std::unique_ptr<archive, ReaderDeleter> reader(archive_read_new());
    if (!reader) throw platform::Failure(pc::error::kOutOfMemory, "unpack archive");
    // Only what Pack writes: a tar of any POSIX kind, compressed with gzip.
    if (archive_read_support_filter_gzip(reader.get()) != ARCHIVE_OK ||
        archive_read_support_format_tar(reader.get()) != ARCHIVE_OK ||
        archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
      throw ArchiveUnreadable(ErrorOf(reader.get()));
    }
    std::vector<UnpackedMember> members;
    std::size_t total = 0;
    for (;;) {
      archive_entry* entry = nullptr;
      const int status = archive_read_next_header(reader.get(), &entry);
      if (status == ARCHIVE_EOF) break;
      if (status != ARCHIVE_OK && status != ARCHIVE_WARN) throw ArchiveUnreadable(ErrorOf(reader.get()));
      if (members.size() == limits.members) {
        throw ArchiveUnreadable("it holds more than " + std::to_string(limits.members) + " files");
      }
      UnpackedMember unpacked;
      unpacked.kind = KindOf(entry);
      unpacked.member.name = NameOf(entry);
      unpacked.member.mode = static_cast<unsigned>(archive_entry_perm(entry)) & 07777u;
      unpacked.member.modified = archive_entry_mtime(entry);
      unpacked.member.modified_nanoseconds = archive_entry_mtime_nsec(entry);
      if (unpacked.kind == MemberKind::kFile) {
        char buffer[16384];
        for (;;) {
          const la_ssize_t got = archive_read_data(reader.get(), buffer, sizeof buffer);
          if (got < 0) throw ArchiveUnreadable(ErrorOf(reader.get()));
          if (got == 0) break;
          total += static_cast<std::size_t>(got);
          if (total > limits.bytes) {
            throw ArchiveUnreadable("it unpacks to more than " + std::to_string(limits.bytes) + " bytes");
          }
          unpacked.member.bytes.append(buffer, static_cast<std::size_t>(got));
        }
      }
      members.push_back(std::move(unpacked));
    }
    return members;
  }
};

}  // namespace

const ArchiveFormat& TarGzFormat() {
  static const TarGz format;
  return format;
}

}  // namespace archives
