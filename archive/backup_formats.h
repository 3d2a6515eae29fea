#pragma once
// The backups of one machine: written in its own format, and read in whichever format of
// those it knows an archive is, told by the archive's first bytes, so that a club folder
// that Linux and Windows machines share is restored from the backups of both.

#include <vector>

#include "archive/archive_format.h"

namespace archives {

class BackupFormats : public ArchiveFormat {
 public:
  // `written` and `read` must outlive this.
  BackupFormats(const ArchiveFormat& written, std::vector<const ArchiveReader*> read)
      : written_(written), read_(std::move(read)) {}
  std::string Kind() const override;
  bool Recognises(std::string_view bytes) const override;
  std::string Extension() const override { return written_.Extension(); }
  void Pack(const std::vector<MemberSource>& members, const PartWriter& write) const override {
    written_.Pack(members, write);
  }
  // ArchiveUnreadable that names the formats it knows for an archive of none of them.
  std::vector<UnpackedMember> Unpack(std::string_view bytes, const UnpackLimits& limits) const override;

 private:
  const ArchiveFormat& written_;
  std::vector<const ArchiveReader*> read_;
};

}  // namespace archives
