#include "platform/archive/tar_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/failure.h"
#include "platform/posix/errno_failures.h"
#include "platform/posix/posix_files.h"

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

}  // namespace

void WriteTarArchive(const std::string& folder, const std::string& name, const std::vector<ArchiveMember>& members) {
  TemporaryFile file;
  file.folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file.folder < 0) Fail(errno, "open folder " + folder);
  const std::string stem = name + ".~" + std::to_string(getpid()) + ".";
  for (int attempt = 0; file.descriptor < 0; ++attempt) {
    std::string candidate = stem + std::to_string(attempt);
    file.descriptor = openat(file.folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (file.descriptor >= 0) {
      file.name = candidate;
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
  for (const auto& member : members) {
    std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), member.name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0660);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(member.bytes.size()));
    archive_entry_set_mtime(entry.get(), now, 0);
    if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK) FailArchive(writer.get(), "write " + where);
    if (!member.bytes.empty() && archive_write_data(writer.get(), member.bytes.data(), member.bytes.size()) !=
                                     static_cast<la_ssize_t>(member.bytes.size())) {
      FailArchive(writer.get(), "write " + where);
    }
  }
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
