#include "platform/archive/tar_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/types.h>

#include <memory>

#include "platform/failure.h"

namespace platform {

namespace {

struct WriterDeleter {
  void operator()(archive* writer) const { archive_write_free(writer); }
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

// Packing works in memory alone, so only the memory can fail it.
[[noreturn]] void FailPacking(archive* writer) { throw Failure(error::kOutOfMemory, "pack archive: " + ErrorOf(writer)); }

la_ssize_t AppendTo(archive* /*writer*/, void* bytes, const void* buffer, std::size_t length) {
  static_cast<std::string*>(bytes)->append(static_cast<const char*>(buffer), length);
  return static_cast<la_ssize_t>(length);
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
  std::string Extension() const override { return ".tar.gz"; }

  std::string Pack(const std::vector<ArchiveMember>& members) const override {
    std::string bytes;
    std::unique_ptr<archive, WriterDeleter> writer(archive_write_new());
    if (!writer) throw Failure(error::kOutOfMemory, "pack archive");
    if (archive_write_set_format_pax_restricted(writer.get()) != ARCHIVE_OK ||
        archive_write_add_filter_gzip(writer.get()) != ARCHIVE_OK ||
        archive_write_open(writer.get(), &bytes, nullptr, AppendTo, nullptr) != ARCHIVE_OK) {
      FailPacking(writer.get());
    }
    for (const auto& member : members) {
      std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
      if (!entry) throw Failure(error::kOutOfMemory, "pack archive");
      archive_entry_set_pathname(entry.get(), member.name.c_str());
      archive_entry_set_filetype(entry.get(), AE_IFREG);
      archive_entry_set_perm(entry.get(), static_cast<mode_t>(member.mode & 07777));
      archive_entry_set_size(entry.get(), static_cast<la_int64_t>(member.bytes.size()));
      archive_entry_set_mtime(entry.get(), static_cast<time_t>(member.modified), member.modified_nanoseconds);
      if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK) FailPacking(writer.get());
      if (!member.bytes.empty() && archive_write_data(writer.get(), member.bytes.data(), member.bytes.size()) !=
                                       static_cast<la_ssize_t>(member.bytes.size())) {
        FailPacking(writer.get());
      }
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK) FailPacking(writer.get());
    return bytes;
  }

  std::vector<UnpackedMember> Unpack(std::string_view bytes, const UnpackLimits& limits) const override {
    std::unique_ptr<archive, ReaderDeleter> reader(archive_read_new());
    if (!reader) throw Failure(error::kOutOfMemory, "unpack archive");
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

}  // namespace platform
