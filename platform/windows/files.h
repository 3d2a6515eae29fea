#pragma once
// The real files on Windows: everything relative to one folder (the club's data folder,
// or a test's temporary folder), through the Win32 file API. Handles are never
// inherited by a program started from here; Win32 error codes become the DOS failure
// numbers through FileFailureFromWin32. A name that stands for a reparse point (a
// link, a junction), a file with a second name (a hard link), a folder or a device is
// failure 75 in every operation by name,
// and nothing is read or written through it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/files.h"

namespace platform::windows {

// The Win32 calls by which the files' data reaches the disk and their names change,
// each as Win32 has it (a handle is a void*, a BOOL an int). The files take them from
// this table so that a test can see the order of a write's flushes and renames.
struct Win32FileCalls {
  std::function<int(void* handle)> flush_file_buffers;
  std::function<int(const wchar_t* from, const wchar_t* to, unsigned long flags)> move_file_ex;
};

// FlushFileBuffers and MoveFileExW themselves.
Win32FileCalls RealFileCalls();

class Win32FileSystem : public FileSystem {
 public:
  // Failure 76 when `folder` does not exist or is no folder.
  explicit Win32FileSystem(const std::string& folder = ".", Win32FileCalls calls = RealFileCalls());
  ~Win32FileSystem() override;
  Win32FileSystem(const Win32FileSystem&) = delete;
  Win32FileSystem& operator=(const Win32FileSystem&) = delete;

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

  // Gives the folder lock up, for a program started from this one while it waits.
  void ReleaseFolderLock();

 private:
  struct OpenFile {
    void* handle;
    int record_length;
    Flushing flushing;
  };
  const OpenFile& Find(int file) const;
  std::wstring PathOf(const std::string& name) const;
  // Opens `name` (`disposition` as CreateFileW takes it), refusing anything but a plain
  // file (75).
  void* OpenDataFile(const std::string& name, unsigned long access, unsigned long disposition) const;
  // Failure 75 when `name` stands for anything but a plain file.
  void RequireDataFileOrNothing(const std::string& name) const;
  int Register(void* handle, int record_length, Flushing flushing);
  // Creates a new temporary file beside `name`; its handle, and its name in `temporary`.
  void* CreateTemporary(const std::string& name, std::string& temporary) const;
  // The file's data to the disk: 0 or the Win32 error.
  unsigned long FlushToDisk(void* handle) const;
  // Raises the failure of `operation` on `name` that failed with Win32 error `code`.
  [[noreturn]] void Fail(unsigned long code, const char* operation, const std::string& name) const;

  std::wstring folder_;
  Win32FileCalls calls_;
  void* folder_lock_ = nullptr;  // handle of the lock file, once the lock is taken
  int next_number_ = 1;
  std::map<int, OpenFile> open_;
};

}  // namespace platform::windows
