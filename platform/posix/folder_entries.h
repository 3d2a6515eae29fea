#pragma once
// What kind of thing each name of a folder is, read without following links: the data
// command's check reports links and anything that is not a plain file where the club's
// files should be.

#include <string>
#include <vector>

namespace platform {

enum class EntryKind { kRegular, kLink, kFolder, kOther };

struct FolderEntry {
  std::string name;
  EntryKind kind;
  bool operator==(const FolderEntry&) const = default;
};

// The entries of `folder`, sorted by name. Failure 76 when it does not exist or is no
// folder, 70 when it may not be read.
std::vector<FolderEntry> ListFolder(const std::string& folder);

}  // namespace platform
