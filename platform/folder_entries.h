#pragma once
// What kind of thing each name of a folder is, read without following links, and how
// long a plain file is: the data command's check reports links (symbolic or hard) and
// anything that is not a plain file where the club's files should be.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// kHardLink: a plain file that has another name too, here or elsewhere.
enum class EntryKind { kRegular, kLink, kHardLink, kFolder, kOther };

struct FolderEntry {
  std::string name;
  EntryKind kind;
  std::uintmax_t size = 0;  // of a plain file, in bytes
  bool operator==(const FolderEntry&) const = default;
};

// The entries of `folder`, sorted by name. Failure 76 when it does not exist or is no
// folder, 70 when it may not be read. On Windows a reparse point (a symbolic link or a
// junction) is a link.
std::vector<FolderEntry> ListFolder(const std::string& folder);

}  // namespace platform
