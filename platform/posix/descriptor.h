#pragma once
// An open descriptor that closes itself, and the writes and flushes every POSIX writer
// of the suite makes: each retried on EINTR and giving 0 or the errno of its failure,
// taken before anything else can change it.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::posix {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() { Close(); }
  Descriptor(Descriptor&& other) noexcept : descriptor_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      descriptor_ = other.Release();
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }
  // Gives the descriptor up to the caller, who closes it.
  int Release() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
  }
  // Closes it now; 0 or the errno of the close.
  int Close();

 private:
  int descriptor_ = -1;
};

// Writes all of `bytes`; EIO where a write takes nothing without saying why.
int WriteAll(int descriptor, std::string_view bytes);
// The same at `offset`, for a record.
int WriteAllAt(int descriptor, const std::uint8_t* bytes, std::size_t size, off_t offset);
// The file's data to the disk (fdatasync), or all of it with its times (fsync).
int SyncData(int descriptor);
int SyncAll(int descriptor);
// A folder's own flush. Some filesystems cannot flush a folder and say so with EINVAL;
// there is then nothing more that could be done, so it is no failure.
int SyncFolder(int descriptor);

}  // namespace platform::posix
