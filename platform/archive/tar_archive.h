#pragma once
// Writing a compressed tar archive of a few whole files, durably and never over an
// existing archive: the backup of the club's files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ArchiveMember {
  std::string name;
  std::int64_t size = 0;
  // Gives the member's bytes from `offset` on, no more than `most` of them: a file of
  // any length is copied a part at a time.
  std::function<std::string(std::int64_t offset, std::size_t most)> read;
};

// Writes `members` as the gzip-compressed tar archive `name` in `folder`, each a plain
// file readable and writable by its owner and group. The archive reaches the disk
// under a temporary name and is then renamed, so that no half archive ever carries the
// name; failure 58 when `name` exists, 62 when a member gives fewer bytes than its
// size, and the numbered failure of any step else. The temporary file is locked while
// it is written; temporary files of archives in `folder` that nobody holds, left by a
// writer that was stopped, are removed first.
void WriteTarArchive(const std::string& folder, const std::string& name, const std::vector<ArchiveMember>& members);

}  // namespace platform
