#pragma once
// A seam in the files layer for tests: passes every operation to the real files, and
// when armed makes the Nth operation from then on fail with a chosen failure number
// (disk full, I/O error, permission denied), so that a test can sweep a failure over
// every file operation of a run. It can also end the process at the Nth operation, as a
// kill does: no handler of the program reaches the files after that; or cut the power
// there, which besides loses what a real power cut loses.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/files.h"

namespace platform::headless {

// Raised where the process ends, and again by every file operation after it. Not a
// std::exception, so that nothing in a program can mistake it for a failure.
struct ProcessEnded {};

class FaultyFiles : public FileSystem {
 public:
  explicit FaultyFiles(FileSystem& real) : real_(real) {}

  // The `nth` operation from now on (1 = the next one) fails with `number`.
  void FailOperation(int nth, int number);
  void Disarm() { fail_at_ = std::nullopt; }
  // The process ends just before the `nth` operation from now on: that operation and
  // every later one raise ProcessEnded and reach no file. Closing all files still
  // closes them, as the end of a process does.
  void EndProcessAt(int nth) { end_at_ = operations_ + nth; }
  // The same for a power cut, which besides loses what had not reached the disk:
  // - every change of the folder's names since its last flush (FlushFolder): a file
  //   created since is gone, one removed or renamed stands again under its old name,
  //   with the data it has now (or had when it was removed);
  // - what was appended to a file opened to be flushed later, since its last flush,
  //   under whatever name the file comes to bear.
  // A record write to any other file, and a text file's replace, are on the disk when
  // they return, as the files layer promises (the POSIX layer's own tests hold it to
  // that, at the level of its system calls).
  void CutPowerAt(int nth) {
    EndProcessAt(nth);
    power_cut_ = true;
  }
  // The power cut now, between two operations: after a run, say.
  void CutPowerNow();
  bool process_ended() const { return ended_; }
  // Every listing of the folder fails with this number, when set. A listing is none of
  // the operations counted above.
  std::optional<int> listing_fails_with;
  // Operations passed on since the object was made (count them in a clean run first).
  int operations() const { return operations_; }

  int OpenRecords(const std::string& name, int record_length, Flushing flushing = Flushing::kEveryWrite) override;
  int CreateRecords(const std::string& name, int record_length, Flushing flushing = Flushing::kEveryWrite) override;
  void ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) override;
  void ReadRecords(int file, std::int64_t first, std::span<std::uint8_t> records) override;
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
  // Counts an operation and raises the armed failure when its turn has come.
  void Step();
  FileSystem& real_;
  int operations_ = 0;
  std::optional<int> fail_at_;
  int fail_number_ = 0;
  std::optional<int> end_at_;
  bool ended_ = false;
  bool power_cut_ = false;

  // What the disk holds, followed through the names as the programs change them. A
  // file is known by an identity of its own (as by its inode), so that a name changed
  // since the folder's last flush can be given back the file it stood for then.
  using Identity = int;
  // The identity `name` stands for now; none when nothing stands under it.
  std::optional<Identity> IdentityOf(const std::string& name);
  // Notes the state of `name` at the folder's last flush, before its first change since.
  void BeforeNameChange(const std::string& name);
  // Keeps the bytes of the file under `name` when they may be needed again: when a name
  // that stood for it at the last flush would bring it back.
  void BeforeUnlink(const std::string& name, Identity identity);
  // Notes an open file by its number; one opened to be flushed later with the length
  // it has on the disk.
  void Track(int file, const std::string& name, Flushing flushing);
  struct OpenFile {
    Identity identity;
    Flushing flushing;
  };
  const OpenFile* Opened(int file) const;
  // Loses what has not reached the disk, when the power is cut.
  void LoseUnflushed();
  std::string WholeFile(const std::string& name);

  Identity next_identity_ = 1;
  std::map<std::string, std::optional<Identity>> names_;     // the names looked at, what each stands for now
  std::map<std::string, std::optional<Identity>> at_flush_;  // names changed since the last flush, as they were
  std::map<Identity, std::string> unlinked_;                 // bytes of files that such a name would bring back
  std::map<int, OpenFile> open_;                             // the open files, by number
  std::map<Identity, std::int64_t> flushed_length_;          // files with appends not yet flushed: their length
                                                             // as last flushed
};

}  // namespace platform::headless
