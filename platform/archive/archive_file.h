#pragma once
// An archive file written durably and never over an existing one.

#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` as the new file `name` in `folder`, readable and writable by its owner
// and group. The file reaches the disk under a temporary name and is then renamed, so
// that no half archive ever carries the name; failure 58 when `name` exists, and the
// numbered failure of any step else.
void WriteNewArchiveFile(const std::string& folder, const std::string& name, std::string_view bytes);

}  // namespace platform
