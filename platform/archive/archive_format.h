#pragma once
// The backup's archive as bytes: the club's files packed into one archive and unpacked
// from it again. Each machine has its format (a gzip-compressed tar on Linux); the data
// command packs and unpacks through this interface alone, so that another format can
// stand beside the tar one. Writing the bytes to a file is archive_file.h's job.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A plain file of an archive with its own permission bits and time of last change.
struct ArchiveMember {
  std::string name;
  std::string bytes;
  unsigned mode = 0;          // permission bits, 0 to 07777
  std::int64_t modified = 0;  // seconds since 1970-01-01 00:00 UTC
  long modified_nanoseconds = 0;
  bool operator==(const ArchiveMember&) const = default;
};

// What an archive may hold besides plain files, so that a reader can refuse it.
enum class MemberKind { kFile, kLink, kHardLink, kFolder, kOther };

struct UnpackedMember {
  MemberKind kind = MemberKind::kOther;
  ArchiveMember member;  // the bytes of a plain file only
};

// What an archive may unpack to at most: a damaged or hostile archive must not fill the
// memory before it is found out.
struct UnpackLimits {
  std::size_t members = 0;
  std::size_t bytes = 0;  // of every member together, unpacked
};

// An archive that is none of the format, is damaged, or holds more than the limits.
class ArchiveUnreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ArchiveFormat {
 public:
  virtual ~ArchiveFormat() = default;
  // How the name of an archive of this format ends: ".tar.gz".
  virtual std::string Extension() const = 0;
  // The archive of `members`, in their order.
  virtual std::string Pack(const std::vector<ArchiveMember>& members) const = 0;
  // Every member of the archive `bytes`, in its order; ArchiveUnreadable when it cannot
  // be read whole within `limits`.
  virtual std::vector<UnpackedMember> Unpack(std::string_view bytes, const UnpackLimits& limits) const = 0;
};

}  // namespace platform
