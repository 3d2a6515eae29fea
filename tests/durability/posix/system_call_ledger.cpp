/*
 * Defines the C library calls that write, flush, lock and name files under their own names, so
 * that this program's calls land here first. Each finds the real function through Real, may be
 * shortened or refused as the open ledger asks, and reports a change or flush that succeeded
 * through a helper. The helpers turn descriptors and paths into device and inode pairs, by which
 * the ledger keeps the files with unflushed data and the folders with unflushed names. They share
 * open_ledger, set by the ledger's constructor and cleared by its destructor; while it is null,
 * calls just pass through.
 */
#include "tests/durability/posix/system_call_ledger.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <optional>
#include <sstream>

namespace durability_test {
namespace {

SystemCallLedger* open_ledger = nullptr;
// Set while a call is being noted, so that what the noting itself calls is not noted.
bool noting = false;

// The C library's function of `name`, the one this program's own takes the place of.
template <typename Function>
Function Real(const char* name) {
  // RTLD_NEXT looks only in what is loaded after this program, so it finds the library's function;
  // a plain lookup could find the one defined here, which would then call itself without end.
  void* found = dlsym(RTLD_NEXT, name);
  Function function = nullptr;
  static_assert(sizeof function == sizeof found);
  // Copied as bytes, since C++ does not promise a cast from an object pointer to a function
  // pointer.
  std::memcpy(&function, &found, sizeof function);
  return function;
}

// Notes a call while the ledger is open, keeping errno as the call left it.
class Noting {
 public:
  Noting() : active_(open_ledger != nullptr && !noting), saved_errno_(errno) {
    if (active_) noting = true;
  }
  ~Noting() {
    // Only the object that set the flag clears it: a nested one is inactive, and its end must not
    // switch noting on again inside the outer one.
    if (active_) noting = false;
    errno = saved_errno_;
  }
  Noting(const Noting&) = delete;
  Noting& operator=(const Noting&) = delete;
  bool active() const { return active_; }

 private:
  bool active_;
  int saved_errno_;
};

struct Status {
  SystemCallLedger::FileId id;
  bool regular;
  bool folder;
};

std::optional<Status> StatusOf(const struct stat& status) {
  // Device and inode stay the same through a rename, so data written to WORK.DAT is still found
  // unflushed when asked for as EARLY.DAT.
  return Status{{status.st_dev, status.st_ino}, S_ISREG(status.st_mode), S_ISDIR(status.st_mode)};
}

std::optional<Status> StatusOfDescriptor(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return std::nullopt;
  return StatusOf(status);
}

std::optional<Status> StatusAt(int folder, const char* path) {
  struct stat status {};
  // A symbolic link is identified as itself, not as its target, just as a rename moves the link
  // itself.
  if (fstatat(folder, path, &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return StatusOf(status);
}

// The folder that holds the name `path` relative to `folder`.
std::optional<Status> FolderOf(int folder, const char* path) {
  const std::string name = path;
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return StatusAt(folder, ".");
  // "/club/ITEM.002" gives "/club" and "/ITEM.002" gives "/"; a bare "ITEM.002" was answered above
  // with the folder itself. The temporary string lives until StatusAt has returned.
  return StatusAt(folder, slash == 0 ? "/" : name.substr(0, slash).c_str());
}

std::string Named(const char* call, const char* path) { return std::string(call) + " " + path; }

std::string NamedDescriptor(const char* call, int descriptor) {
  char target[512] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  // readlink writes no closing zero, so the name is built from the length it returns. Without a
  // readable link, the /proc path itself stands in the message.
  const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  return std::string(call) + " " + (length > 0 ? std::string(target, static_cast<std::size_t>(length)) : link);
}

// How many of `size` bytes a write to `descriptor` may take while the ledger is open.
std::size_t Taken(int descriptor, std::size_t size) {
  const Noting note;
  if (!note.active()) return size;
  const auto status = StatusOfDescriptor(descriptor);
  return status ? open_ledger->TakenOf(status->id, size) : size;
}

void DataWritten(int descriptor, const char* call) {
  const Noting note;
  if (!note.active()) return;
  // Only regular files count: a write to a terminal or a pipe leaves nothing to flush.
  if (auto status = StatusOfDescriptor(descriptor); status && status->regular) {
    open_ledger->NoteData(status->id, NamedDescriptor(call, descriptor));
  }
}

void Flushed(int descriptor, const char* call) {
  const Noting note;
  if (!note.active()) return;
  if (auto status = StatusOfDescriptor(descriptor)) {
    open_ledger->NoteFlush(status->id, status->folder, NamedDescriptor(call, descriptor));
  }
}

void NamesChanged(int folder, const char* path, const char* call) {
  const Noting note;
  if (!note.active()) return;
  // Looks up the folder and not the name, because after an unlink or a rename the old name is
  // gone.
  if (auto status = FolderOf(folder, path)) open_ledger->NoteNames(status->id, Named(call, path));
}

// A file that now stands as `to` has been renamed (or linked) from `from`.
void Renamed(int from_folder, const char* from, int to_folder, const char* to, const char* call) {
  {
    // This block ends before NamesChanged is called: while this note is active, the ones made
    // there would be inactive and the folders would go unnoted.
    const Noting note;
    if (!note.active()) return;
    // The rename is done by now, so the file is looked up under its new name. A regular file's
    // rename thus leaves three lines in Calls(): one for the file and one for each of the two
    // names.
    if (auto status = StatusAt(to_folder, to); status && status->regular) {
      open_ledger->NoteRename(status->id, from, to, Named(call, from) + " " + to);
    }
  }
  NamesChanged(from_folder, from, call);
  NamesChanged(to_folder, to, call);
}

}  // namespace

SystemCallLedger::SystemCallLedger() { open_ledger = this; }
SystemCallLedger::~SystemCallLedger() { open_ledger = nullptr; }

SystemCallLedger* OpenLedger() { return open_ledger; }

bool SystemCallLedger::DataUnflushed(const std::string& path) const {
  const auto status = StatusAt(AT_FDCWD, path.c_str());
  // A path that does not exist answers false, the same as a flushed file.
  return status && unflushed_data_.contains(status->id);
}

bool SystemCallLedger::NamesUnflushed(const std::string& path) const {
  const auto status = StatusAt(AT_FDCWD, path.c_str());
  return status && unflushed_names_.contains(status->id);
}

std::string SystemCallLedger::Calls() const {
  std::ostringstream lines;
  for (const std::string& call : calls_) lines << call << "\n";
  return lines.str();
}

void SystemCallLedger::TakeNothingAfter(const std::string& path, std::size_t bytes) {
  // The file must exist already, since its identity is taken here; for a missing path no limit is
  // set.
  const auto status = StatusAt(AT_FDCWD, path.c_str());
  if (status) taking_ = std::pair{status->id, bytes};
}

std::size_t SystemCallLedger::TakenOf(const FileId& file, std::size_t size) {
  // An empty write is let through first, so that it does not use up the single refusal.
  if (!taking_ || taking_->first != file || size == 0) return size;
  // With 5 bytes allowed, a write of 8 takes 5 and leaves 0; the write of the other 3 then takes 0
  // and lifts the limit, and the next is taken whole.
  const std::size_t taken = std::min(size, taking_->second);
  // Nothing this once: a writer that writes on is not held forever.
  if (taken == 0) {
    taking_.reset();
  } else {
    taking_->second -= taken;
  }
  return taken;
}

void SystemCallLedger::NoteData(const FileId& file, const std::string& call) {
  // A set holds the file once however often it is written, so one flush clears all its earlier
  // writes.
  unflushed_data_.insert(file);
  calls_.push_back(call);
}

// A folder's flush clears its names and a file's flush clears its data; flushing a file leaves its
// folder's names unflushed.
void SystemCallLedger::NoteFlush(const FileId& file, bool folder, const std::string& call) {
  (folder ? unflushed_names_ : unflushed_data_).erase(file);
  calls_.push_back(call);
}

void SystemCallLedger::NoteNames(const FileId& folder, const std::string& call) {
  unflushed_names_.insert(folder);
  calls_.push_back(call);
}

void SystemCallLedger::NoteRename(const FileId& file, const std::string& from, const std::string& to,
                                  const std::string& call) {
  // Judged at the moment of the rename: a later flush of the file does not take the entry out
  // again.
  if (unflushed_data_.contains(file)) renamed_unflushed_.push_back(from + " -> " + to);
  calls_.push_back(call);
}

}  // namespace durability_test

// The calls of the C library that the POSIX files make to write, flush and name files,
// taken here first. Each passes the call on and notes what it did.
using durability_test::Real;

extern "C" ssize_t write(int descriptor, const void* bytes, size_t size) {
  static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  const std::size_t taken = durability_test::Taken(descriptor, size);
  // Answers without calling the real function and leaves errno alone. A write that asked for 0
  // bytes still goes through.
  if (taken == 0 && size > 0) return 0;
  // Passing on fewer bytes than asked makes the caller see an ordinary short write, which it has
  // to continue.
  const ssize_t written = real(descriptor, bytes, taken);
  if (written > 0) durability_test::DataWritten(descriptor, "write");
  return written;
}

extern "C" ssize_t pwrite(int descriptor, const void* bytes, size_t size, off_t offset) {
  static const auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  const std::size_t taken = durability_test::Taken(descriptor, size);
  if (taken == 0 && size > 0) return 0;
  const ssize_t written = real(descriptor, bytes, taken, offset);
  if (written > 0) durability_test::DataWritten(descriptor, "pwrite");
  return written;
}

extern "C" int ftruncate(int descriptor, off_t length) noexcept {
  static const auto real = Real<int (*)(int, off_t)>("ftruncate");
  const int result = real(descriptor, length);
  // A changed length counts as unflushed data, just as written bytes do.
  if (result == 0) durability_test::DataWritten(descriptor, "ftruncate");
  return result;
}

extern "C" int fsync(int descriptor) {
  static const auto real = Real<int (*)(int)>("fsync");
  // Only folders are made to fail; a regular file's fsync goes on to the real call. The refused
  // flush is not noted, so the folder's names stay unflushed.
  if (const auto* ledger = durability_test::OpenLedger(); ledger != nullptr && ledger->FolderFlushError() != 0) {
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
      errno = ledger->FolderFlushError();
      return -1;
    }
  }
  const int result = real(descriptor);
  if (result == 0) durability_test::Flushed(descriptor, "fsync");
  return result;
}

extern "C" int fdatasync(int descriptor) {
  static const auto real = Real<int (*)(int)>("fdatasync");
  const int result = real(descriptor);
  // The ledger's folder flush error is not consulted here; it acts on fsync alone.
  if (result == 0) durability_test::Flushed(descriptor, "fdatasync");
  return result;
}

// A lock of the file's records, taken or given up (F_OFD_SETLK as the folder lock takes
// it, F_SETLK and the waiting forms too), fails as the ledger says; every other command
// is passed on with its argument.
extern "C" int fcntl(int descriptor, int command, ...) {
  static const auto real = Real<int (*)(int, int, ...)>("fcntl");
  va_list arguments;
  va_start(arguments, command);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  const bool locking = command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK || command == F_OFD_SETLKW;
  // An error of 0 means that locks pass through to the real call.
  if (const auto* ledger = durability_test::OpenLedger(); locking && ledger != nullptr && ledger->LockError() != 0) {
    errno = ledger->LockError();
    return -1;
  }
  return real(descriptor, command, argument);
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
  static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
  mode_t mode = 0;
  // The caller passes a mode only with these flags, and reading one that was not passed is
  // undefined. O_TMPFILE shares a bit with O_DIRECTORY, so the whole mask is compared; otherwise
  // opening a folder would look like it.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, unsigned));
    va_end(arguments);
  }
  bool existed = true;
  if ((flags & O_CREAT) != 0) {
    struct stat status {};
    // Has to be asked before the real call, after which the name stands either way. Opens without
    // O_CREAT keep the starting value true and note no new name.
    existed = fstatat(folder, path, &status, AT_SYMLINK_NOFOLLOW) == 0;
  }
  const int descriptor = real(folder, path, flags, mode);
  if (descriptor >= 0 && !existed) durability_test::NamesChanged(folder, path, "create");
  return descriptor;
}

extern "C" int renameat(int from_folder, const char* from, int to_folder, const char* to) noexcept {
  static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
  const int result = real(from_folder, from, to_folder, to);
  if (result == 0) durability_test::Renamed(from_folder, from, to_folder, to, "renameat");
  return result;
}

extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to,
                         unsigned int flags) noexcept {
  static const auto real = Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  const durability_test::SystemCallLedger* ledger = durability_test::OpenLedger();
  // Only a rename that must not replace its target is refused; other flags reach the real call.
  if (ledger != nullptr && ledger->RefusesRenameWithoutReplacing() && (flags & RENAME_NOREPLACE) != 0) {
    errno = EINVAL;
    return -1;
  }
  const int result = real(from_folder, from, to_folder, to, flags);
  if (result == 0) durability_test::Renamed(from_folder, from, to_folder, to, "renameat2");
  return result;
}

extern "C" int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) noexcept {
  static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
  const int result = real(from_folder, from, to_folder, to, flags);
  // A link gives the data a new name as a rename does, so it is held to the same order: data
  // flushed first. The source's folder is marked as changed too, though its old name stays.
  if (result == 0) durability_test::Renamed(from_folder, from, to_folder, to, "linkat");
  return result;
}

extern "C" int unlinkat(int folder, const char* path, int flags) noexcept {
  static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
  const int result = real(folder, path, flags);
  if (result == 0) durability_test::NamesChanged(folder, path, "unlink");
  return result;
}
