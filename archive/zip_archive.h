#pragma once
// The archive format of Windows: a zip, which Explorer opens as a folder and every
// system unpacks, written with zlib alone. Each file is deflated a part at a time and
// followed by its sums (a data descriptor), so that a file of any length is packed in
// little memory; each keeps its time (to 100 ns in an NTFS field, to the second in the
// Unix field, and in the local time of the zip's own field, which Explorer shows) and
// its mode (a zip made by Unix's rules). A zip holds no more than 4 GiB.

#include <cstdint>
#include <ctime>

#include "archive/archive_format.h"

namespace archives {

// The local date and time of a moment in seconds since 1970-01-01 00:00 UTC.
using LocalTimeAt = std::tm (*)(std::int64_t seconds);

class ZipFormat : public ArchiveFormat {
 public:
  explicit ZipFormat(LocalTimeAt local_time) : local_time_(local_time) {}
  std::string Kind() const override { return "a zip archive"; }
  bool Recognises(std::string_view bytes) const override;
  std::string Extension() const override { return ".zip"; }
  // Failure 61 before anything is written when the files would not fit in a zip.
  void Pack(const std::vector<MemberSource>& members, const PartWriter& write) const override;
  // Refuses what the backups never hold: an encrypted member, one compressed otherwise
  // than deflated or stored, a zip split over disks or of the 64-bit kind.
  std::vector<UnpackedMember> Unpack(std::string_view bytes, const UnpackLimits& limits) const override;

 private:
  LocalTimeAt local_time_;
};

}  // namespace archives
