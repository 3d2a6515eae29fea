#pragma once
// Files in the current folder, as the programs use them: random-access files of
// fixed-length records addressed by number (DOS file numbers, closed all at once),
// a text file read and written whole, rename and delete. Every failure raises a
// numbered Failure (failure.h), so that it reaches the program's error trap. Names
// are the programs' data files: a link, a plain file with a second name (a hard link)
// or anything but a plain file under one is refused (75), never followed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/file_stamp.h"
#include "platform/folder_entries.h"

namespace platform {

// The limit of ReadText that reads a file whole, whatever its size.
inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// When a record write reaches the disk: at once (what the programs report as stored is
// stored), or only at the next Flush, for work files whose contents count only once
// they are flushed as a whole (the purge's work file and archive).
enum class Flushing { kEveryWrite, kOnFlush };

// The time of a file's last change: seconds since 1970-01-01 00:00 UTC, and the
// nanoseconds past them.
struct FileTime {
  std::int64_t seconds = 0;
  long nanoseconds = 0;
};

// The folder lock of the suite: an exclusive lock on the first byte of this file in the
// club folder, the same byte on every system, so that a program on Linux, one under
// Wine and one on a Windows machine that reaches the folder over the network all see
// each other's (fcntl open-file-description locks, Wine's and Samba's mapping of
// LockFileEx, and NFS carry the same byte range). The file holds nothing; it is made
// by the first program that locks the folder and stays there, since a program that
// removed it while another held its lock would let a third lock a new file of the same
// name.
inline constexpr const char* kFolderLockFileName = "TEEWISE.LCK";
inline constexpr std::int64_t kFolderLockStart = 0;
inline constexpr std::int64_t kFolderLockLength = 1;

// Failure 70 because another program of the suite holds the folder lock, as distinct
// from a lock file that may not be opened.
class FolderInUse : public Failure {
 public:
  explicit FolderInUse(const std::string& detail) : Failure(pc::error::kPermissionDenied, detail) {}
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens `name` for reading and writing records of `record_length` bytes by number,
  // creating it empty when missing. Returns the file number to use below.
  virtual int OpenRecords(const std::string& name, int record_length, Flushing flushing = Flushing::kEveryWrite) = 0;
  // The same for a file that must not exist yet (a work file): failure 58 when it does.
  virtual int CreateRecords(const std::string& name, int record_length, Flushing flushing = Flushing::kEveryWrite) = 0;
  // Reads record `number` (from 1); a record wholly or partly past the end is
  // failure 62.
  virtual void ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) = 0;
  // Reads the records from `first` on that fill `records` (a whole number of them) in
  // one read, as the index is built from the whole course file; any of them wholly or
  // partly past the end is failure 62.
  virtual void ReadRecords(int file, std::int64_t first, std::span<std::uint8_t> records) = 0;
  // Writes record `number` (from 1; one past the last lengthens the file). It has
  // reached the disk when this returns, unless the file was opened to be flushed
  // later; an append that fails part way leaves the file as long as it was.
  virtual void WriteRecord(int file, std::int64_t number, std::span<const std::uint8_t> record) = 0;
  // Length of an open file in bytes.
  virtual std::int64_t Length(int file) = 0;
  // Cuts an open file back to `bytes` and flushes it (the purge's undo).
  virtual void Truncate(int file, std::int64_t bytes) = 0;
  // Flushes an open file's data to the disk.
  virtual void Flush(int file) = 0;
  // Closes every open file. Using a closed file number afterwards is failure 52.
  virtual void CloseAll() = 0;

  // The content of a text file, but no more than its first `limit` bytes, so that a
  // huge file costs no more than a small one; failure 53 when it does not exist.
  virtual std::string ReadText(const std::string& name, std::size_t limit) = 0;
  // The same from byte `offset` on (nothing past the end), for a file read in parts.
  virtual std::string ReadTextAt(const std::string& name, std::int64_t offset, std::size_t limit) = 0;
  // Replaces a text file atomically: a temporary file in the same folder is written,
  // flushed and renamed over `name`. New files get `mode`, narrowed by the umask.
  virtual void ReplaceText(const std::string& name, std::string_view content, unsigned mode) = 0;
  // Writes the new file `name` whole (failure 58 when the name is taken) with `mode`
  // as it is, unnarrowed, and `modified` as the time of its last change (none: the
  // moment it is written), and flushes
  // it: its bytes and its stamp are on the disk when this returns, its name once the
  // folder is flushed. A failure part way removes what was written.
  virtual void WriteNewText(const std::string& name, std::string_view content, unsigned mode,
                            const std::optional<FileTime>& modified) = 0;
  // Creates and removes a temporary file of `name` as ReplaceText would, so that a
  // folder where `name` cannot be replaced is found before anything is asked; the
  // creation's failure is raised.
  virtual void ProbeReplace(const std::string& name) = 0;
  // Removes the temporary files of `name` that a ReplaceText stopped before its rename
  // left behind. Raises nothing: a leftover that cannot be removed waits for next time.
  virtual void RemoveReplaceLeftovers(const std::string& name) = 0;
  // Removes every name of the folder that `leftover` picks, whatever it stands for (a
  // link is removed, not what it points at). Raises nothing, as above.
  virtual void RemoveLeftovers(const std::function<bool(std::string_view)>& leftover) = 0;
  // The folder's absolute path, for the user's eyes.
  virtual std::string FolderPath() = 0;
  // The folder's names with what each is, as ListFolder of folder_entries.h gives them.
  virtual std::vector<FolderEntry> ListFolder() = 0;
  // The mode and time of `name`, as StampOf of file_stamp.h gives them.
  virtual std::optional<FileStamp> StampOf(const std::string& name) = 0;
  // `mode` narrowed by the umask, as a new file of that mode would get it: for a file
  // whose own mode is not known. As it is where files have no modes.
  virtual unsigned NarrowedByUmask(unsigned mode) = 0;

  // Renames a file; failure 58 when `to` exists, as on DOS.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Deletes a file; failure 53 when it does not exist.
  virtual void Remove(const std::string& name) = 0;
  virtual bool Exists(const std::string& name) = 0;
  // Flushes the folder itself, so that renames and deletions survive a power cut.
  virtual void FlushFolder() = 0;

  // Takes the folder lock (above) that lets one program at a time work on the club's
  // files in this folder, held until the process ends, however it ends, or starts
  // another program; FolderInUse when another process holds it, on this machine or on
  // another, and the failure of the open when the lock file cannot be made or opened
  // for writing. Taking it again is harmless.
  virtual void LockFolder() = 0;
};

}  // namespace platform
