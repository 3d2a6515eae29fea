/*
 * Hands an archive to the first reader in the list that recognises its opening bytes, so the
 * list's order decides when two would; reading and naming the formats both walk that list.
 */
#include "archive/backup_formats.h"

#include <algorithm>

namespace archives {

std::string BackupFormats::Kind() const {
  std::string kinds;
  for (std::size_t i = 0; i < read_.size(); ++i) {
    // Three kinds read "A, B or C".
    if (i > 0) kinds += i + 1 == read_.size() ? " or " : ", ";
    kinds += read_[i]->Kind();
  }
  return kinds;
}

bool BackupFormats::Recognises(std::string_view bytes) const {
  return std::any_of(read_.begin(), read_.end(),
                     [&](const ArchiveReader* reader) { return reader->Recognises(bytes); });
}

std::vector<UnpackedMember> BackupFormats::Unpack(std::string_view bytes, const UnpackLimits& limits) const {
  for (const ArchiveReader* reader : read_) {
    if (reader->Recognises(bytes)) return reader->Unpack(bytes, limits);
  }
  // With one reader there is no pair for "neither" and "nor"; front and back need a list that is
  // not empty.
  if (read_.size() == 1) throw ArchiveUnreadable("it is not " + read_.front()->Kind());
  std::string kinds;
  for (std::size_t i = 0; i + 1 < read_.size(); ++i) kinds += (i > 0 ? ", " : "") + read_[i]->Kind();
  throw ArchiveUnreadable("it is neither " + kinds + " nor " + read_.back()->Kind());
}

}  // namespace archives
