#pragma once
// The real files: everything relative to one folder (the club's data folder, or a
// test's temporary folder). Every file is opened close-on-exec; errno values become
// the DOS failure numbers through FileFailureFromErrno. A name that stands for a link
// (symbolic or hard) or for anything but a plain file is failure 75 (path/file access error) in every
// operation by name, and nothing is read or written through it.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace platform::posix {

class PosixFileSystem : public FileSystem {
 public:
  // Failure 76 when `folder` does not exist or is no folder.
  explicit PosixFileSystem(const std::string& folder = ".");
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  int OpenRecords(const std::string& name, int record_length, Flushing flushing = Flushing::kEveryWrite) override;
  int CreateRecords(const std::string& name, int record_length, Flushing flushing = Flushing::kEveryWrite) override;
  void ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) override;
  void ReadRecords(int file, std::int64_t number, std::span<std::uint8_t> record) override;
  void WriteRecord(int file, std::int64_t number, std::span<const std::uint8_t> record) override;
  std::int64_t Length(int file) override;
  void Truncate(int file, std::int64_t bytes) override;
  void Flush(int file) override;
  void CloseAll() override;
  std::string ReadText(const std::string& name, std::size_t limit) override;
  std::string ReadTextAt(const std::string& name, std::int64_t offset, std::size_t limit) override;
  void ReplaceText(const std::string& name, std::string_view content, unsigned mode) override;
  void WriteNewText(const std::string& name, std::string_view content, unsigned mode,
                    const std::optional<FileTime>& modified) override;
  void ProbeReplace(const std::string& name) override;
  void RemoveReplaceLeftovers(const std::string& name) override;
  void RemoveLeftovers(const std::function<bool(std::string_view)>& leftover) override;
  std::string FolderPath() override;
  std::vector<FolderEntry> ListFolder() override;
  std::optional<FileStamp> StampOf(const std::string& name) override;
  unsigned NarrowedByUmask(unsigned mode) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& name) override;
  bool Exists(const std::string& name) override;
  void FlushFolder() override;
  void LockFolder() override;

 private:
  struct OpenFile {
    int descriptor;
    int record_length;
    Flushing flushing;
  };
  const OpenFile& Find(int file) const;
  // Opens `name` with `flags`, refusing a link or anything but a plain file (75).
  int OpenDataFile(const std::string& name, int flags, unsigned mode) const;
  // Failure 75 when `name` stands for a link or anything but a plain file.
  void RequireDataFileOrNothing(const std::string& name) const;
  int Register(int descriptor, int record_length, Flushing flushing);
  // Raises the failure of `operation` on `name` that failed with `err`.
  [[noreturn]] void Fail(int err, const char* operation, const std::string& name) const;
  // Whether an ENOENT of `name` means its folder is gone rather than the file.
  bool FolderMissing(const std::string& name) const;
  // Creates a new temporary file beside `name` with `mode`; its descriptor, and its
  // name in `temporary`.
  int CreateTemporary(const std::string& name, unsigned mode, std::string& temporary);

  std::string folder_name_;  // as given
  std::string folder_path_;  // as given, made absolute
  int folder_ = -1;          // descriptor of the folder all names are relative to
  int folder_lock_ = -1;     // descriptor holding the folder lock, once taken
  int next_number_ = 1;
  std::map<int, OpenFile> open_;
};

// The names of the open folder `folder` that `wanted` takes; none where the folder
// cannot be read.
std::vector<std::string> NamesIn(int folder, const std::function<bool(std::string_view)>& wanted);

// Renames `from` to `to` in the folder `folder` unless `to` exists; returns 0 or the
// errno (EEXIST when `to` exists). Uses renameat2 with RENAME_NOREPLACE when
// `try_renameat2` is set and the kernel and filesystem know it (NFS and some shares do
// not). Otherwise, in a folder whose lock the caller holds (`folder_locked`), it looks
// for `to` and renames: no program of the suite can make `to` in between, and the file
// never has two names. Elsewhere it links `to` and unlinks `from`, which refuses an
// existing target atomically but leaves two names if the process dies between the two.
int RenameWithoutReplacing(int folder, const char* from, const char* to, bool try_renameat2 = true,
                           bool folder_locked = false);

}  // namespace platform::posix
