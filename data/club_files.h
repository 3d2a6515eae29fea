#pragma once
// The club's files in a club folder: the names "ITEM." and three digits that the DOS
// programs gave them (the courses, the settings, the archive, the purge's work files),
// each read whole with its own mode and time, as a backup keeps them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/archive_format.h"
#include "platform/files.h"

namespace data {

bool IsClubFileName(std::string_view name);

struct ClubFiles {
  std::vector<platform::ArchiveMember> files;  // the plain files, by name
  std::vector<std::string> skipped;            // club names that are links or no plain files
};

// Lists `folder`, whose files `files` reaches, and reads each of the club's plain files.
ClubFiles ReadClubFiles(platform::FileSystem& files, const std::string& folder);

}  // namespace data
