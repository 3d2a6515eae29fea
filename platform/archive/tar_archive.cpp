#include "platform/archive/tar_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>

#include "platform/failure.h"
#include "platform/posix/errno_failures.h"
#include "platform/posix/posix_files.h"
#include "platform/replace_temporaries.h"

namespace platform {

namespace {

struct ArchiveDeleter {
  void operator()(archive* writer) const { archive_write_free(writer); }
};
struct EntryDeleter {
  void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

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
  throw Failure(FileFailureFromErrno(err), what + ": " + std::strerror(err));
}

// libarchive reports its own errors; the errno it keeps tells the disk's side of them.
[[noreturn]] void FailArchive(archive* writer, const std::string& what) {
  const int err = archive_errno(writer);
  const char* text = archive_error_string(writer);
  throw Failure(err > 0 ? FileFailureFromErrno(err) : error::kDeviceIoError,
                what + ": " + (text != nullptr ? text : "archive error"));
}

// The part of a member copied at a time, so that a long file costs no more memory than a
// short one.
constexpr std::size_t kPart = std::size_t{1} << 20;

// A lock on the whole of an open file, taken without waiting: whether it was got.
bool LockWhole(int descriptor) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return fcntl(descriptor, F_OFD_SETLK, &whole) == 0;
}

bool IsArchiveTemporary(std::string_view entry) {
  const auto base = TemporaryBaseOf(entry);
  return base && base->ends_with(".tar.gz");
}

// Removes the temporary files of archives in `folder` that no writer holds locked: a
// writer that runs holds its own, so only those of stopped writers go.
void RemoveStoppedTemporaries(int folder) {
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  std::vector<std::string> leftovers;
  while (const dirent* entry = readdir(entries)) {
    if (IsArchiveTemporary(entry->d_name)) leftovers.emplace_back(entry->d_name);
  }
  closedir(entries);
  for (const std::string& leftover : leftovers) {
    const int descriptor = openat(folder, leftover.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) continue;
    if (LockWhole(descriptor)) unlinkat(folder, leftover.c_str(), 0);
    close(descriptor);
  }
}

void WriteMember(archive* writer, const ArchiveMember& member, std::time_t now, const std::string& where) {
  std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
  archive_entry_set_pathname(entry.get(), member.name.c_str());
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0660);
  archive_entry_set_size(entry.get(), static_cast<la_int64_t>(member.size));
  archive_entry_set_mtime(entry.get(), now, 0);
  if (archive_write_header(writer, entry.get()) != ARCHIVE_OK) FailArchive(writer, "write " + where);
  for (std::int64_t done = 0; done < member.size;) {
    const auto most = static_cast<std::size_t>(std::min<std::int64_t>(member.size - done, kPart));
    const std::string part = member.read(done, most);
    if (part.empty()) throw Failure(error::kInputPastEnd, member.name + " grew shorter while it was archived");
    const std::size_t taken = std::min(part.size(), most);
    if (archive_write_data(writer, part.data(), taken) != static_cast<la_ssize_t>(taken)) {
      FailArchive(writer, "write " + where);
    }
    done += static_cast<std::int64_t>(taken);
  }
}

}  // namespace

void WriteTarArchive(const std::string& folder, const std::string& name, const std::vector<ArchiveMember>& members) {
  TemporaryFile file;
  file.folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file.folder < 0) Fail(errno, "open folder " + folder);
  RemoveStoppedTemporaries(file.folder);
  for (int attempt = 0; file.descriptor < 0; ++attempt) {
    std::string candidate = TemporaryNameOf(name, static_cast<unsigned long>(getpid()), attempt);
    // Opened for writing and reading too, as a lock on it needs.
    file.descriptor = openat(file.folder, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (file.descriptor >= 0) {
      file.name = candidate;
      LockWhole(file.descriptor);
    } else if (errno != EEXIST || attempt >= 99) {
      const int err = errno;
      Fail(err, std::string("create ").append(folder).append("/").append(candidate));
    }
  }
  const std::string where = folder + "/" + name;

  std::unique_ptr<archive, ArchiveDeleter> writer(archive_write_new());
  if (!writer) throw Failure(error::kOutOfMemory, "archive of " + where);
  if (archive_write_set_format_pax_restricted(writer.get()) != ARCHIVE_OK ||
      archive_write_add_filter_gzip(writer.get()) != ARCHIVE_OK ||
      archive_write_open_fd(writer.get(), file.descriptor) != ARCHIVE_OK) {
    FailArchive(writer.get(), "start " + where);
  }
  const std::time_t now = std::time(nullptr);
  for (const auto& member : members) WriteMember(writer.get(), member, now, where);
  if (archive_write_close(writer.get()) != ARCHIVE_OK) FailArchive(writer.get(), "finish " + where);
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
