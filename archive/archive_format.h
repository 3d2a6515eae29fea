#pragma once
// The backup's archive: the club's files packed into one archive and unpacked from it
// again. Each machine has its format (a gzip-compressed tar on Linux, a zip on Windows)
// and reads the other's too (machine_backups.h); the data command packs and unpacks
// through this interface alone. Packing reads each file and gives the archive's bytes a
// part at a time, so that a file of any length (the purge's archive grows without end)
// costs no more memory than a short one; writing those bytes to a file is
// archive_file.h's job.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace archives {

// A plain file of an archive with its own permission bits and time of last change.
struct ArchiveMember {
  std::string name;
  std::string bytes;
  unsigned mode = 0;          // permission bits, 0 to 07777
  std::int64_t modified = 0;  // seconds since 1970-01-01 00:00 UTC
  long modified_nanoseconds = 0;
  // Whether `mode` is the file's own, as a tar and a zip made by Unix's rules keep it. A
  // zip of DOS or Windows tools keeps a read-only attribute alone, read as 0444 (0666
  // without it): the mode such a file would have had where it was made is not known.
  bool mode_kept = true;
  bool operator==(const ArchiveMember&) const = default;
};

// Gives no more than `most` bytes of a member from `offset` on; fewer only at its end.
using PartReader = std::function<std::string(std::int64_t offset, std::size_t most)>;
// Takes the next part of an archive's bytes.
using PartWriter = std::function<void(std::string_view part)>;

// A plain file to pack: what the archive keeps of it (its bytes in `header` left
// empty), its length, and where its bytes come from.
struct MemberSource {
  ArchiveMember header;
  std::int64_t size = 0;
  PartReader read;
};

// The source of a member held whole in memory, which must outlive it.
MemberSource SourceOf(const ArchiveMember& member);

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

// What reads archives of one format.
class ArchiveReader {
 public:
  virtual ~ArchiveReader() = default;
  // What an archive of this format is called: "a gzip-compressed tar archive".
  virtual std::string Kind() const = 0;
  // Whether `bytes` begin as an archive of this format begins.
  virtual bool Recognises(std::string_view bytes) const = 0;
  // Every member of the archive `bytes`, in its order; ArchiveUnreadable when it cannot
  // be read whole within `limits`.
  virtual std::vector<UnpackedMember> Unpack(std::string_view bytes, const UnpackLimits& limits) const = 0;
};

class ArchiveFormat : public ArchiveReader {
 public:
  // How the name of an archive of this format ends: ".tar.gz".
  virtual std::string Extension() const = 0;
  // Packs `members`, in their order, reading each a part at a time and giving the
  // archive to `write` a part at a time. Failure 62 when a member gives fewer bytes than
  // its size; what `read` and `write` raise is passed on.
  virtual void Pack(const std::vector<MemberSource>& members, const PartWriter& write) const = 0;
};

// The archive of `members`, held whole in memory, as bytes.
std::string PackInMemory(const ArchiveFormat& format, const std::vector<ArchiveMember>& members);

}  // namespace archives
