/*
 * Closes descriptors and carries writes and flushes through to the end, turning the -1 of a failed
 * system call into a returned errno that callers compare with 0.
 */
#include "platform/posix/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace platform::posix {

int Descriptor::Close() {
  if (descriptor_ < 0) return 0;
  const int result = close(descriptor_);
  const int err = result == 0 ? 0 : errno;
  // Forgotten even when close fails: the number may by then belong to another open file, so a
  // second Close, such as the destructor's, must find nothing to do.
  descriptor_ = -1;
  return err;
}

int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      const int err = errno;
      if (err == EINTR) continue;
      return err;
    }
    if (written == 0) return EIO;  // a regular file never takes nothing without saying why
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int WriteAllAt(int descriptor, const std::uint8_t* bytes, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = pwrite(descriptor, bytes, size, offset);
    if (written < 0) {
      const int err = errno;
      if (err == EINTR) continue;
      return err;
    }
    if (written == 0) return EIO;
    // After a short write all three move together: of 100 bytes for offset 512, 60 taken leaves 40
    // to go at 572.
    bytes += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return 0;
}

int SyncData(int descriptor) {
  while (fdatasync(descriptor) != 0) {
    const int err = errno;
    if (err != EINTR) return err;
  }
  return 0;
}

int SyncAll(int descriptor) {
  while (fsync(descriptor) != 0) {
    const int err = errno;
    if (err != EINTR) return err;
  }
  return 0;
}

int SyncFolder(int descriptor) {
  const int err = SyncAll(descriptor);
  return err == EINVAL ? 0 : err;
}

}  // namespace platform::posix
