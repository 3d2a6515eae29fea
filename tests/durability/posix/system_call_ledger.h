#pragma once
// What the system calls of this test program leave unflushed, for the checks that the
// POSIX files reach the disk in the order a power cut needs: a file's data flushed
// before the file is renamed, the folder flushed after names change where an operation
// promises them on the disk. The calls that write, cut, flush, create, rename, link,
// unlink and lock are taken in this program ahead of the C library's
// (system_call_ledger.cpp), noted here while a ledger is open, and passed on, or answered
// as a failing disk or share would answer them where the ledger is told so.

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace durability_test {

class SystemCallLedger {
 public:
  // Opens the ledger: from now on calls are noted. One at a time.
  SystemCallLedger();
  ~SystemCallLedger();
  SystemCallLedger(const SystemCallLedger&) = delete;
  SystemCallLedger& operator=(const SystemCallLedger&) = delete;

  // Whether data written to the file at `path` (or its length cut) since the ledger
  // opened has not been flushed with fsync or fdatasync.
  bool DataUnflushed(const std::string& path) const;
  // Whether a name in the folder at `path` was created, renamed, linked or unlinked
  // since the ledger opened, or since the folder's last fsync.
  bool NamesUnflushed(const std::string& path) const;
  // Each rename (or link, as a rename is done without one) of a file whose data had not
  // been flushed: "from -> to".
  const std::vector<std::string>& RenamedUnflushed() const { return renamed_unflushed_; }
  // The calls noted, one a line, for the messages of failing checks.
  std::string Calls() const;
  // From now on renameat2 with RENAME_NOREPLACE fails with EINVAL, as on a filesystem
  // that does not know it (NFS).
  void RefuseRenameWithoutReplacing() { refuse_rename_without_replacing_ = true; }
  bool RefusesRenameWithoutReplacing() const { return refuse_rename_without_replacing_; }
  // From now on fsync of a folder fails with `err`, as on a disk that is full or failing
  // (0: it succeeds again).
  void FailFolderFlushes(int err) { folder_flush_error_ = err; }
  int FolderFlushError() const { return folder_flush_error_; }
  // From now on writes to the file at `path` take `bytes` more bytes in all, and the
  // write after those is answered with 0 bytes written and no error, as by a filesystem
  // that takes nothing without saying why; the writes after it are taken whole.
  void TakeNothingAfter(const std::string& path, std::size_t bytes);
  // From now on every lock taken with fcntl fails with `err`, as on a share that carries
  // no locks (ENOLCK); 0: locks are taken again.
  void FailLocks(int err) { lock_error_ = err; }
  int LockError() const { return lock_error_; }

  // What system_call_ledger.cpp tells the open ledger.
  using FileId = std::pair<dev_t, ino_t>;
  void NoteData(const FileId& file, const std::string& call);
  void NoteFlush(const FileId& file, bool folder, const std::string& call);
  void NoteNames(const FileId& folder, const std::string& call);
  void NoteRename(const FileId& file, const std::string& from, const std::string& to, const std::string& call);
  // How many bytes a write of `size` bytes to `file` may take: all, or what is left of
  // the bytes TakeNothingAfter allows.
  std::size_t TakenOf(const FileId& file, std::size_t size);

 private:
  std::set<FileId> unflushed_data_;
  std::set<FileId> unflushed_names_;
  std::vector<std::string> renamed_unflushed_;
  std::vector<std::string> calls_;
  bool refuse_rename_without_replacing_ = false;
  int folder_flush_error_ = 0;
  std::optional<std::pair<FileId, std::size_t>> taking_;  // the file and the bytes it still takes
  int lock_error_ = 0;
};

// The open ledger, or none.
SystemCallLedger* OpenLedger();

}  // namespace durability_test
