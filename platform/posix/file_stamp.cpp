/*
 * Reads a name's mode bits and modification time, of a link itself rather than its target.
 */
#include "platform/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> StampOf(const std::string& folder, const std::string& name) {
  struct stat status {};
  const std::string path = folder + "/" + name;
  if (fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  // The mask drops the file type: 0100644 becomes 0644.
  return FileStamp{static_cast<unsigned>(status.st_mode) & 07777u, static_cast<std::int64_t>(status.st_mtim.tv_sec),
                   status.st_mtim.tv_nsec};
}

}  // namespace platform
