#pragma once
// A temporary folder with real files for one test, benchmark or picture, removed with
// everything in it.

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

class TempFolder {
 public:
  // `base` chooses the filesystem: the usual temporary folder (a disk), or another, such
  // as a memory-backed one.
  explicit TempFolder(const std::string& base = "");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

  bool Exists(const std::string& name) const;
  std::string Read(const std::string& name) const;  // whole file as bytes
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// A folder on a memory-backed filesystem when the machine has one (/dev/shm), else "".
std::string MemoryBackedBase();

}  // namespace test_support
