#pragma once
// A file's permission bits and the time of its last change, read without following a
// link: what a backup keeps of each file besides its bytes. Windows files have no
// permission bits: there a file reads as 0666, or 0444 with the read-only attribute.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileStamp {
  unsigned mode = 0;          // permission bits, 0 to 07777
  std::int64_t modified = 0;  // seconds since 1970-01-01 00:00 UTC
  long modified_nanoseconds = 0;
};

// The stamp of `name` in `folder`; nothing when it cannot be read (the file is gone).
std::optional<FileStamp> StampOf(const std::string& folder, const std::string& name);

}  // namespace platform
