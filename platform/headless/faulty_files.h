#pragma once
// A seam in the files layer for tests: passes every operation to the real files, and
// when armed makes the Nth operation from then on fail with a chosen failure number
// (disk full, I/O error, permission denied), so that a test can sweep a failure over
// every file operation of a run.

#include <optional>

#include "platform/files.h"

namespace platform::headless {

class FaultyFiles : public FileSystem {
 public:
  explicit FaultyFiles(FileSystem& real) : real_(real) {}

  // The `nth` operation from now on (1 = the next one) fails with `number`.
  void FailOperation(int nth, int number);
  void Disarm() { fail_at_ = std::nullopt; }
  // Operations passed on since the object was made (count them in a clean run first).
  int operations() const { return operations_; }

  int OpenRecords(const std::string& name, int record_length, Flushing flushing = Flushing::kEveryWrite) override;
  void ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) override;
  void WriteRecord(int file, std::int64_t number, std::span<const std::uint8_t> record) override;
  std::int64_t Length(int file) override;
  void Truncate(int file, std::int64_t bytes) override;
  void Flush(int file) override;
  void CloseAll() override;
  std::string ReadText(const std::string& name) override;
  void ReplaceText(const std::string& name, std::string_view content, unsigned mode) override;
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
};

}  // namespace platform::headless
