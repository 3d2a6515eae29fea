#include "platform/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/failures.h"
#include "platform/posix/files.h"
#include "platform/replace_temporaries.h"

namespace platform {

namespace {

// A descriptor closed with the scope, and the temporary file removed while it has a name.
struct TemporaryFile {
  posix::Descriptor folder;
  posix::Descriptor descriptor;
  std::string name;
  TemporaryFile() = default;
  ~TemporaryFile() {
    descriptor.Close();
    if (!name.empty()) unlinkat(folder.get(), name.c_str(), 0);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
};

[[noreturn]] void Fail(int err, const std::string& what) {
  throw Failure(posix::FileFailureFromErrno(err), what + ": " + std::strerror(err));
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
    const posix::Descriptor descriptor(openat(folder, leftover.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!descriptor.valid()) continue;
    if (LockWhole(descriptor.get())) unlinkat(folder, leftover.c_str(), 0);
  }
}

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

void WriteNewArchiveFile(const std::string& folder, const std::string& name,
                         const std::function<void(const ArchiveBytes&)>& produce) {
  TemporaryFile file;
  const int opened_folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened_folder < 0) {
    const int err = errno;
    Fail(err, "open folder " + folder);
  }
  file.folder = posix::Descriptor(opened_folder);
  const std::string where = PathInFolder(folder, name);
  // Refused before anything is packed: the next name of the second is the caller's to try.
  struct stat existing {};
  if (fstatat(file.folder.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) Fail(EEXIST, "create " + where);
  RemoveStoppedTemporaries(file.folder.get(), ExtensionOf(name));
  for (int attempt = 0; !file.descriptor.valid(); ++attempt) {
    std::string candidate = TemporaryNameOf(name, static_cast<unsigned long>(getpid()), attempt);
    // Opened for reading too, as a lock on it needs.
    const int opened = openat(file.folder.get(), candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (opened < 0) {
      const int err = errno;
      if (err != EEXIST || attempt >= 99) Fail(err, "create " + PathInFolder(folder, candidate));
      continue;
    }
    file.descriptor = posix::Descriptor(opened);
    file.name = candidate;
    LockWhole(file.descriptor.get());
  }
  produce([&](std::string_view part) {
    if (int err = posix::WriteAll(file.descriptor.get(), part); err != 0) Fail(err, "write " + where);
  });
  if (int err = posix::SyncAll(file.descriptor.get()); err != 0) Fail(err, "flush " + where);
  if (int err = posix::RenameWithoutReplacing(file.folder.get(), file.name.c_str(), name.c_str()); err != 0)
    Fail(err, "name " + where);
  // It carries the archive's name now; until that name is on the disk a failure takes it
  // away, so that no archive a restore would take as good stands after a failed backup.
  file.name = name;
  if (int err = posix::SyncFolder(file.folder.get()); err != 0) Fail(err, "flush folder " + folder);
  file.name.clear();
}

}  // namespace platform
