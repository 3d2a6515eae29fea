#pragma once
// Writing a compressed tar archive of a few whole files, durably and never over an
// existing archive: the backup of the club's files.

#include <string>
#include <vector>

namespace platform {

struct ArchiveMember {
  std::string name;
  std::string bytes;
};

// Writes `members` as the gzip-compressed tar archive `name` in `folder`, each a plain
// file readable and writable by its owner and group. The archive reaches the disk
// under a temporary name and is then renamed, so that no half archive ever carries the
// name; failure 58 when `name` exists, and the numbered failure of any step else.
void WriteTarArchive(const std::string& folder, const std::string& name, const std::vector<ArchiveMember>& members);

}  // namespace platform
