/*
 * Writes an archive under a temporary name in its own folder, flushes it, renames it without
 * replacing, then flushes the folder. The bytes are flushed before the rename so that a crash
 * cannot leave the final name on incomplete data. A failing step throws through Fail, and
 * TemporaryFile's destructor then cleans up.
 */
#include "platform/archive/archive_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"
#include "platform/posix/errno_failures.h"
#include "platform/posix/posix_files.h"

namespace platform {

namespace {

// A descriptor closed with the scope, and the temporary file removed while it has a name.
struct TemporaryFile {
  int folder = -1;
  int descriptor = -1;
  std::string name;
  ~TemporaryFile() {
    if (descriptor >= 0) close(descriptor);
    // An empty name means there is nothing to remove; the folder must still be open here, as the
    // name is relative to it.
    if (!name.empty()) unlinkat(folder, name.c_str(), 0);
    if (folder >= 0) close(folder);
  }
};

[[noreturn]] void Fail(int err, const std::string& what) {
  throw Failure(FileFailureFromErrno(err), what + ": " + std::strerror(err));
}

int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing would loop forever, so it counts as an input/output error.
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

void WriteNewArchiveFile(const std::string& folder, const std::string& name, std::string_view bytes) {
  TemporaryFile file;
  file.folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file.folder < 0) Fail(errno, "open folder " + folder);
  const std::string stem = name + ".~" + std::to_string(getpid()) + ".";
  // O_EXCL refuses a name already taken and the next number is tried, 0 to 99, before EEXIST
  // becomes a failure.
  for (int attempt = 0; file.descriptor < 0; ++attempt) {
    std::string candidate = stem + std::to_string(attempt);
    file.descriptor = openat(file.folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (file.descriptor >= 0) {
      file.name = candidate;
    } else if (errno != EEXIST || attempt >= 99) {
      // Copied at once, since building the message may change errno.
      const int err = errno;
      Fail(err, std::string("create ").append(folder).append("/").append(candidate));
    }
  }
  const std::string where = folder + "/" + name;
  if (int err = WriteAll(file.descriptor, bytes); err != 0) Fail(err, "write " + where);
  while (fsync(file.descriptor) != 0) {
    if (errno != EINTR) Fail(errno, "flush " + where);
  }
  if (int err = RenameWithoutReplacing(file.folder, file.name.c_str(), name.c_str()); err != 0)
    Fail(err, "name " + where);
  file.name.clear();  // it carries the archive's name now
  while (fsync(file.folder) != 0) {
    if (errno == EINVAL) break;  // a folder that cannot be flushed has nothing more to give
    if (errno != EINTR) Fail(errno, "flush folder " + folder);
  }
}

}  // namespace platform
