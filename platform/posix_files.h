#pragma once
// The real files: everything relative to one folder (the club's data folder, or a
// test's temporary folder). Every file is opened close-on-exec; errno values become
// the DOS failure numbers through FileFailureFromErrno.

#include <map>
#include <string>

#include "platform/files.h"

namespace platform {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(const std::string& folder = ".");
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  int OpenRecords(const std::string& name, int record_length) override;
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
  struct OpenFile {
    int descriptor;
    int record_length;
  };
  const OpenFile& Find(int file) const;

  int folder_ = -1;       // descriptor of the folder all names are relative to
  int folder_lock_ = -1;  // descriptor holding the folder lock, once taken
  int next_number_ = 1;
  std::map<int, OpenFile> open_;
};

}  // namespace platform
