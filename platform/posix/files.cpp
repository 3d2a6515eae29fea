#include "platform/posix/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/failures.h"
#include "platform/replace_temporaries.h"

namespace platform::posix {
namespace {

// Why `status` is not of a file the programs may use as one of their data files, or
// null when it is one. A second name of the file, a hard link that another user of a
// shared folder may have made to a file elsewhere, would carry every write of ours
// there just as a symbolic link would.
const char* NoDataFile(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return " is no plain file";
  if (status.st_nlink > 1) return " has another name (a hard link)";
  return nullptr;
}

}  // namespace

std::vector<std::string> NamesIn(int folder, const std::function<bool(std::string_view)>& wanted) {
  // A descriptor of its own, as the listing closes the one it reads.
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return {};
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return {};
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(entries)) {
    if (wanted(entry->d_name)) names.emplace_back(entry->d_name);
  }
  closedir(entries);
  return names;
}

int RenameWithoutReplacing(int folder, const char* from, const char* to, bool try_renameat2, bool folder_locked) {
  if (try_renameat2) {
    if (renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
  }
  if (folder_locked) {
    // A club file killed between a link and an unlink would keep two names, and a data
    // file of two names is refused as a hard link at every later start.
    struct stat status {};
    if (fstatat(folder, to, &status, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return renameat(folder, from, folder, to) == 0 ? 0 : errno;
  }
  // linkat refuses an existing target atomically, as RENAME_NOREPLACE would.
  if (linkat(folder, from, folder, to, 0) != 0) return errno;
  if (unlinkat(folder, from, 0) != 0) {
    int err = errno;
    unlinkat(folder, to, 0);  // leave the names as they were
    return err;
  }
  return 0;
}

PosixFileSystem::PosixFileSystem(const std::string& folder) : folder_name_(folder) {
  folder_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    int err = errno;
    throw Failure(FileFailureFromErrno(err, true), "open folder " + folder + ": " + std::strerror(err));
  }
  if (char* absolute = realpath(folder.c_str(), nullptr)) {
    folder_path_ = absolute;
    std::free(absolute);
  } else {
    folder_path_ = folder;
  }
}

PosixFileSystem::~PosixFileSystem() {
  CloseAll();
  if (folder_lock_ >= 0) close(folder_lock_);
  close(folder_);
}

void PosixFileSystem::Fail(int err, const char* operation, const std::string& name) const {
  bool folder_missing = err == ENOENT && FolderMissing(name);
  throw Failure(FileFailureFromErrno(err, folder_missing),
                std::string(operation) + " " + name + ": " + std::strerror(err));
}

bool PosixFileSystem::FolderMissing(const std::string& name) const {
  struct stat status {};
  if (fstat(folder_, &status) != 0 || status.st_nlink == 0) return true;  // the folder was removed
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  if (fstatat(folder_, name.substr(0, slash).c_str(), &status, 0) != 0) return true;
  return !S_ISDIR(status.st_mode);
}

const PosixFileSystem::OpenFile& PosixFileSystem::Find(int file) const {
  auto found = open_.find(file);
  if (found == open_.end()) throw Failure(pc::error::kBadFileNumber, "file number " + std::to_string(file));
  return found->second;
}

int PosixFileSystem::OpenRecords(const std::string& name, int record_length, Flushing flushing) {
  if (record_length < 1) throw Failure(pc::error::kBadRecordLength, name);
  // A file flushed at every write is on the disk from its first record, its name too:
  // the folder of a file this open makes is flushed, or a power cut could take the new
  // course file with the courses written to it.
  struct stat status {};
  const bool absent = fstatat(folder_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
  const int number = Register(OpenDataFile(name, O_RDWR | O_CREAT, 0666), record_length, flushing);
  if (absent && flushing == Flushing::kEveryWrite) FlushFolder();
  return number;
}

int PosixFileSystem::CreateRecords(const std::string& name, int record_length, Flushing flushing) {
  if (record_length < 1) throw Failure(pc::error::kBadRecordLength, name);
  return Register(OpenDataFile(name, O_RDWR | O_CREAT | O_EXCL, 0666), record_length, flushing);
}

int PosixFileSystem::OpenDataFile(const std::string& name, int flags, unsigned mode) const {
  // The club folder may be shared by the office's users: a link planted under a data
  // file's name is never followed, or a write of ours would land in a file elsewhere,
  // and a pipe or a device would hang a read or act on it. Opening without blocking
  // lets the type be seen before anything waits on the file.
  int descriptor =
      openat(folder_, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode));
  if (descriptor < 0) {
    int err = errno;
    if (err == ELOOP || err == ENXIO) throw Failure(pc::error::kPathFileAccessError, name + " is no plain file");
    Fail(err, "open", name);
  }
  Descriptor opened(descriptor);
  struct stat status {};
  if (fstat(descriptor, &status) != 0) {
    int err = errno;
    Fail(err, "open", name);
  }
  if (const char* why = NoDataFile(status)) throw Failure(pc::error::kPathFileAccessError, name + why);
  const int status_flags = fcntl(descriptor, F_GETFL);
  if (status_flags < 0 || fcntl(descriptor, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
    int err = errno;
    Fail(err, "open", name);
  }
  return opened.Release();
}

void PosixFileSystem::RequireDataFileOrNothing(const std::string& name) const {
  struct stat status {};
  if (fstatat(folder_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return;  // the operation itself says why
  if (const char* why = NoDataFile(status)) throw Failure(pc::error::kPathFileAccessError, name + why);
}

int PosixFileSystem::Register(int descriptor, int record_length, Flushing flushing) {
  // Numbers are never given twice, so a number kept past CloseAll cannot reach
  // another file.
  int number = next_number_++;
  open_.emplace(number, OpenFile{descriptor, record_length, flushing});
  return number;
}

void PosixFileSystem::ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) {
  if (record.size() != static_cast<std::size_t>(Find(file).record_length)) {
    throw Failure(pc::error::kBadRecordLength, "read of " + std::to_string(record.size()) + " bytes");
  }
  ReadRecords(file, number, record);
}

void PosixFileSystem::ReadRecords(int file, std::int64_t number, std::span<std::uint8_t> record) {
  const OpenFile& open_file = Find(file);
  const auto length = static_cast<std::size_t>(open_file.record_length);
  if (record.empty() || record.size() % length != 0) {
    throw Failure(pc::error::kBadRecordLength, "read of " + std::to_string(record.size()) + " bytes");
  }
  if (number < 1 || number > std::numeric_limits<off_t>::max() / open_file.record_length) {
    throw Failure(pc::error::kBadRecordNumber, "record " + std::to_string(number));
  }
  off_t offset = static_cast<off_t>(number - 1) * open_file.record_length;
  std::size_t done = 0;
  while (done < record.size()) {
    ssize_t got =
        pread(open_file.descriptor, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "read record of file", std::to_string(file));
    }
    if (got == 0) throw Failure(pc::error::kInputPastEnd, "record " + std::to_string(number));
    done += static_cast<std::size_t>(got);
  }
}

void PosixFileSystem::WriteRecord(int file, std::int64_t number, std::span<const std::uint8_t> record) {
  const OpenFile& open_file = Find(file);
  if (record.size() != static_cast<std::size_t>(open_file.record_length)) {
    throw Failure(pc::error::kBadRecordLength, "write of " + std::to_string(record.size()) + " bytes");
  }
  if (number < 1 || number > std::numeric_limits<off_t>::max() / open_file.record_length) {
    throw Failure(pc::error::kBadRecordNumber, "record " + std::to_string(number));
  }
  const std::string what = std::to_string(file);
  struct stat status {};
  if (fstat(open_file.descriptor, &status) != 0) Fail(errno, "write record of file", what);
  const off_t old_length = status.st_size;
  const off_t offset = static_cast<off_t>(number - 1) * open_file.record_length;

  int err = WriteAllAt(open_file.descriptor, record.data(), record.size(), offset);
  if (err == 0 && open_file.flushing == Flushing::kEveryWrite) err = SyncData(open_file.descriptor);
  if (err != 0) {
    // A record that did not reach the disk must not lengthen the file: the next
    // count of records would take the torn one for a course.
    if (offset + static_cast<off_t>(record.size()) > old_length) {
      if (ftruncate(open_file.descriptor, old_length) == 0) SyncData(open_file.descriptor);
    }
    Fail(err, "write record of file", what);
  }
}

std::int64_t PosixFileSystem::Length(int file) {
  const OpenFile& open_file = Find(file);
  struct stat status {};
  if (fstat(open_file.descriptor, &status) != 0) Fail(errno, "length of file", std::to_string(file));
  return status.st_size;
}

void PosixFileSystem::Truncate(int file, std::int64_t bytes) {
  const OpenFile& open_file = Find(file);
  if (bytes < 0) throw Failure(pc::error::kIllegalFunctionCall, "truncate to " + std::to_string(bytes));
  int err = 0;
  while (ftruncate(open_file.descriptor, bytes) != 0) {
    if (errno != EINTR) {
      err = errno;
      break;
    }
  }
  if (err == 0 && open_file.flushing == Flushing::kEveryWrite) err = SyncData(open_file.descriptor);
  if (err != 0) Fail(err, "truncate file", std::to_string(file));
}

void PosixFileSystem::Flush(int file) {
  const OpenFile& open_file = Find(file);
  if (int err = SyncData(open_file.descriptor); err != 0) Fail(err, "flush file", std::to_string(file));
}

void PosixFileSystem::CloseAll() {
  // Every record write is flushed already, so a failing close loses nothing.
  for (auto& [number, open_file] : open_) close(open_file.descriptor);
  open_.clear();
}

std::string PosixFileSystem::ReadText(const std::string& name, std::size_t limit) { return ReadTextAt(name, 0, limit); }

std::string PosixFileSystem::ReadTextAt(const std::string& name, std::int64_t offset, std::size_t limit) {
  if (offset < 0) throw Failure(pc::error::kBadRecordNumber, "read " + name + " at " + std::to_string(offset));
  const Descriptor descriptor(OpenDataFile(name, O_RDONLY, 0));
  std::string content;
  char buffer[4096];
  while (content.size() < limit) {
    ssize_t got = pread(descriptor.get(), buffer, std::min(sizeof buffer, limit - content.size()),
                        static_cast<off_t>(offset) + static_cast<off_t>(content.size()));
    if (got < 0) {
      const int err = errno;
      if (err == EINTR) continue;
      Fail(err, "read", name);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

int PosixFileSystem::CreateTemporary(const std::string& name, unsigned mode, std::string& temporary) {
  // The temporary name sits next to the target (same folder, same filesystem) so that
  // the rename is atomic; the process id and a retry on EEXIST make it unique.
  for (int attempt = 0;; ++attempt) {
    temporary = TemporaryNameOf(name, static_cast<unsigned long>(getpid()), attempt);
    int descriptor = openat(folder_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            static_cast<mode_t>(mode & 07777));
    if (descriptor >= 0) return descriptor;
    if (errno != EEXIST || attempt >= 99) Fail(errno, "create", temporary);
  }
}

void PosixFileSystem::ReplaceText(const std::string& name, std::string_view content, unsigned mode) {
  // A link in the target's place would be replaced, not followed; it is refused all the
  // same, as everywhere.
  RequireDataFileOrNothing(name);
  std::string temporary;
  Descriptor descriptor(CreateTemporary(name, mode, temporary));
  int err = WriteAll(descriptor.get(), content);
  if (err == 0) err = SyncAll(descriptor.get());
  if (const int closed = descriptor.Close(); err == 0 && closed != EINTR) err = closed;
  const char* operation = "write";
  if (err == 0 && renameat(folder_, temporary.c_str(), folder_, name.c_str()) != 0) {
    err = errno;
    operation = "replace";
  }
  if (err != 0) {
    unlinkat(folder_, temporary.c_str(), 0);
    Fail(err, operation, name);
  }
  if (int flush = SyncFolder(folder_); flush != 0) Fail(flush, "flush folder of", name);
}

void PosixFileSystem::WriteNewText(const std::string& name, std::string_view content, unsigned mode,
                                   const std::optional<FileTime>& modified) {
  Descriptor descriptor(openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!descriptor.valid()) Fail(errno, "create", name);
  int err = WriteAll(descriptor.get(), content);
  // The mode as asked, whatever the umask; the time after the last write, which would
  // change it.
  if (err == 0 && fchmod(descriptor.get(), static_cast<mode_t>(mode & 07777)) != 0) err = errno;
  if (modified && err == 0) {
    const timespec time{static_cast<time_t>(modified->seconds), modified->nanoseconds};
    const timespec times[2] = {time, time};
    if (futimens(descriptor.get(), times) != 0) err = errno;
  }
  if (err == 0) err = SyncAll(descriptor.get());
  if (const int closed = descriptor.Close(); err == 0 && closed != EINTR) err = closed;
  if (err != 0) {
    unlinkat(folder_, name.c_str(), 0);
    Fail(err, "write", name);
  }
}

void PosixFileSystem::ProbeReplace(const std::string& name) {
  std::string temporary;
  Descriptor(CreateTemporary(name, 0600, temporary)).Close();
  unlinkat(folder_, temporary.c_str(), 0);
}

void PosixFileSystem::RemoveReplaceLeftovers(const std::string& name) {
  RemoveLeftovers([&name](std::string_view entry) { return IsTemporaryOf(name, entry); });
}

void PosixFileSystem::RemoveLeftovers(const std::function<bool(std::string_view)>& leftover) {
  const std::vector<std::string> leftovers = NamesIn(folder_, leftover);
  // Unlinking a link removes the link only, whatever it points at.
  for (const std::string& name : leftovers) unlinkat(folder_, name.c_str(), 0);
}

std::string PosixFileSystem::FolderPath() { return folder_path_; }

std::vector<FolderEntry> PosixFileSystem::ListFolder() { return platform::ListFolder(folder_name_); }

std::optional<FileStamp> PosixFileSystem::StampOf(const std::string& name) {
  return platform::StampOf(folder_name_, name);
}

unsigned PosixFileSystem::NarrowedByUmask(unsigned mode) {
  // The umask is read by setting it, and put back at once: the programs run one thread.
  const mode_t mask = umask(0);
  umask(mask);
  return mode & ~static_cast<unsigned>(mask) & 07777u;
}

void PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  RequireDataFileOrNothing(from);
  if (int err = RenameWithoutReplacing(folder_, from.c_str(), to.c_str(), true, folder_lock_ >= 0); err != 0) {
    // EEXIST is about the target; any other failure names the file that was asked for.
    Fail(err, "rename", err == EEXIST ? to : from);
  }
}

void PosixFileSystem::Remove(const std::string& name) {
  RequireDataFileOrNothing(name);
  if (unlinkat(folder_, name.c_str(), 0) != 0) Fail(errno, "delete", name);
}

bool PosixFileSystem::Exists(const std::string& name) {
  struct stat status {};
  if (fstatat(folder_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return true;
  if (errno == ENOENT || errno == ENOTDIR) return false;
  Fail(errno, "look for", name);
}

void PosixFileSystem::FlushFolder() {
  if (int err = SyncFolder(folder_); err != 0) Fail(err, "flush folder", ".");
}

void PosixFileSystem::LockFolder() {
  if (folder_lock_ >= 0) return;
  // A descriptor of its own: the lock lives as long as it, through CloseAll, and goes
  // with close-on-exec when another program is started. The lock file is a data file
  // like the others, so that no link makes it a file elsewhere.
  Descriptor descriptor(OpenDataFile(kFolderLockFileName, O_RDWR | O_CREAT, 0666));
  // An open-file-description lock belongs to this descriptor alone, as a Windows
  // program's lock belongs to its handle; a process-wide fcntl lock would be dropped by
  // the close of any other descriptor of the file, and flock reaches neither Wine nor
  // a network share.
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(kFolderLockStart);
  range.l_len = static_cast<off_t>(kFolderLockLength);
  if (fcntl(descriptor.get(), F_OFD_SETLK, &range) != 0) {
    const int err = errno;
    if (err == EAGAIN || err == EACCES) {
      throw FolderInUse(std::string("lock ") + kFolderLockFileName + ": held by another program of the suite");
    }
    Fail(err, "lock", kFolderLockFileName);
  }
  folder_lock_ = descriptor.Release();
}

}  // namespace platform::posix
