#pragma once
// The club's files in a club folder (club_folder::IsClubFileName), as a backup and a restore
// meet them: each plain file with its length, its own mode and time, and the most it
// can hold; the names that are links or no plain files, and the files longer than such
// a file can be, which neither takes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "platform/files.h"
#include "platform/folder_entries.h"

namespace data {

// The most bytes a club file of this name can hold; none for the archive, which grows
// purge after purge, and for the files of the suite's other programs.
std::optional<std::uintmax_t> MostBytesOf(const std::string& name);

struct ClubFiles {
  // The plain files, by name, with their length and stamp (their bytes not read).
  std::vector<archives::MemberSource> files;
  std::vector<platform::FolderEntry> skipped;  // links, hard links and no plain files
  std::vector<std::string> oversized;          // longer than MostBytesOf allows
};

// Lists the folder of `files`; each plain file is read through `files` a part at a time
// when its source is read, and never past its listed length.
ClubFiles ListClubFiles(platform::FileSystem& files);

// Why a skipped name is no file a backup or a restore takes, to follow the name: "has
// another name (a hard link)", "is not a regular file".
const char* WhySkipped(const platform::FolderEntry& entry);

}  // namespace data
