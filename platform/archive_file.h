#pragma once
// An archive file written durably and never over an existing one.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Takes the archive's bytes a part at a time, in order.
using ArchiveBytes = std::function<void(std::string_view part)>;

// Writes the new file `name` in `folder`, readable and writable by its owner and group,
// with the bytes that `produce` gives the writer it is handed, a part at a time. The
// file reaches the disk under a temporary name and is then renamed, so that no half
// archive ever carries the name; failure 58 when `name` exists, and the numbered
// failure of any step else, what `produce` raises included. The temporary file is
// locked while it is written; temporary files of archives with the extension of
// `name` that nobody holds, left in `folder` by a writer that was stopped, are removed
// first.
void WriteNewArchiveFile(const std::string& folder, const std::string& name,
                         const std::function<void(const ArchiveBytes&)>& produce);

// The path of `name` in `folder` as the machine writes paths, for the user's eyes and
// to be typed again: "D:\BACKUPS\TEEWISE-....zip" on Windows, "/media/usb/TEEWISE-....tar.gz"
// on Linux; a folder that ends in a separator (a drive's root, "E:\") gets no second.
std::string PathInFolder(const std::string& folder, const std::string& name);

}  // namespace platform
