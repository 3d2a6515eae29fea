#include "platform/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/posix/failures.h"
#include "platform/posix/files.h"
#include "platform/replace_temporaries.h"

namespace platform {

namespace {

// A descriptor closed with the scope, and the temporary file removed while it has a name.
struct TemporaryFile {
  int folder = -1;
  int descriptor = -1;
  std::string name;
  ~TemporaryFile() {
    if (descriptor >= 0) close(descriptor);
    if (!name.empty()) unlinkat(folder, name.c_str(), 0);
    if (folder >= 0) close(folder);
  }
};

[[noreturn]] void Fail(int err, const std::string& what) {
  throw Failure(posix::FileFailureFromErrno(err), what + ": " + std::strerror(err));
}

int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// A lock on the whole of an open file, taken without waiting: whether it was got.
bool LockWhole(int descriptor) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return fcntl(descriptor, F_OFD_SETLK, &whole) == 0;
}

// ".tar.gz" of "TEEWISE-2026-12-23-180509.tar.gz".
std::string_view ExtensionOf(std::string_view name) {
  const std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// Removes the temporary files of archives with `extension` in `folder` that no writer
// holds locked: a writer that runs holds its own, so only those of stopped writers go.
void RemoveStoppedTemporaries(int folder, std::string_view extension) {
  if (extension.empty()) return;
  const std::vector<std::string> leftovers = posix::NamesIn(folder, [extension](std::string_view name) {
    const auto base = TemporaryBaseOf(name);
    return base && base->ends_with(extension);
  });
  for (const std::string& leftover : leftovers) {
    const int descriptor = openat(folder, leftover.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) continue;
    if (LockWhole(descriptor)) unlinkat(folder, leftover.c_str(), 0);
    close(descriptor);
  }
}

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

void WriteNewArchiveFile(const std::string& folder, const std::string& name,
                         const std::function<void(const ArchiveBytes&)>& produce) {
  TemporaryFile file;
  file.folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file.folder < 0) Fail(errno, "open folder " + folder);
  const std::string where = PathInFolder(folder, name);
  // Refused before anything is packed: the next name of the second is the caller's to try.
  struct stat existing {};
  if (fstatat(file.folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) Fail(EEXIST, "create " + where);
  RemoveStoppedTemporaries(file.folder, ExtensionOf(name));
  for (int attempt = 0; file.descriptor < 0; ++attempt) {
    std::string candidate = TemporaryNameOf(name, static_cast<unsigned long>(getpid()), attempt);
    // Opened for reading too, as a lock on it needs.
    file.descriptor = openat(file.folder, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (file.descriptor >= 0) {
      file.name = candidate;
      LockWhole(file.descriptor);
    } else if (errno != EEXIST || attempt >= 99) {
      const int err = errno;
      Fail(err, "create " + PathInFolder(folder, candidate));
    }
  }
  produce([&](std::string_view part) {
    if (int err = WriteAll(file.descriptor, part); err != 0) Fail(err, "write " + where);
  });
  while (fsync(file.descriptor) != 0) {
    if (errno != EINTR) Fail(errno, "flush " + where);
  }
  if (int err = posix::RenameWithoutReplacing(file.folder, file.name.c_str(), name.c_str()); err != 0)
    Fail(err, "name " + where);
  // It carries the archive's name now; until that name is on the disk a failure takes it
  // away, so that no archive a restore would take as good stands after a failed backup.
  file.name = name;
  while (fsync(file.folder) != 0) {
    if (errno == EINVAL) break;  // a folder that cannot be flushed has nothing more to give
    if (errno != EINTR) Fail(errno, "flush folder " + folder);
  }
  file.name.clear();
}

}  // namespace platform
