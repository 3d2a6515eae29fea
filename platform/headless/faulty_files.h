#pragma once
// A seam in the files layer for tests: passes every operation to the real files, and
// when armed makes the Nth operation from then on fail with a chosen failure number
// (disk full, I/O error, permission denied), so that a test can sweep a failure over
// every file operation of a run. It can also end the process at the Nth operation, as a
// kill does: no handler of the program reaches the files after that.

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
  // The same for a power cut: besides, what was appended to a file opened to be
  // flushed later, since its last flush, is lost, under whatever name the file has
  // come to bear. (Renames and deletions are taken to have reached the disk.)
  void CutPowerAt(int nth) {
    EndProcessAt(nth);
    power_cut_ = true;
  }
  bool process_ended() const { return ended_; }
  // Operations passed on since the object was made (count them in a clean run first).
  int operations() const { return operations_; }

  int OpenRecords(const std::string& name, int record_length, Flushing flushing = Flushing::kEveryWrite) override;
  int CreateRecords(const std::string& name, int record_length, Flushing flushing = Flushing::kEveryWrite) override;
  void ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) override;
  void WriteRecord(int file, std::int64_t number, std::span<const std::uint8_t> record) override;
  std::int64_t Length(int file) override;
  void Truncate(int file, std::int64_t bytes) override;
  void Flush(int file) override;
  void CloseAll() override;
  std::string ReadText(const std::string& name, std::size_t limit) override;
  std::string ReadTextAt(const std::string& name, std::int64_t offset, std::size_t limit) override;
  void ReplaceText(const std::string& name, std::string_view content, unsigned mode) override;
  void ProbeReplace(const std::string& name) override;
  void RemoveReplaceLeftovers(const std::string& name) override;
  void RemoveLeftovers(const std::function<bool(std::string_view)>& leftover) override;
  std::string FolderPath() override;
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
  // Loses what has not been flushed, when the power is cut.
  void LoseUnflushed();
  std::optional<int> end_at_;
  bool ended_ = false;
  bool power_cut_ = false;
  std::map<int, std::string> flushed_later_;     // open files flushed only by Flush, by number
  std::map<std::string, std::int64_t> on_disk_;  // their lengths as last flushed, by name
};

}  // namespace platform::headless
