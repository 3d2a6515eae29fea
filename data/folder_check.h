#pragma once
// What the programs would meet in a club folder, one finding at a time: the courses and
// their faults, leftovers of a purge cut short, the settings file, and names of the
// club's files that are links or no plain files.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/folder_entries.h"

namespace data {

struct Finding {
  std::string file;
  std::optional<std::size_t> record;  // the record of the file it is about, from 1
  std::string text;
  bool needs_care;
};

struct FolderReport {
  bool readable = true;  // false when the folder or the course file could not be read
  std::size_t courses = 0;
  std::vector<Finding> findings;
};

// `entries` are the folder's names as ListFolder gives them.
FolderReport CheckFolder(platform::FileSystem& files, const std::vector<platform::FolderEntry>& entries);
// The report of a folder that could not even be listed.
FolderReport UnreadableFolder(const std::string& folder, const std::string& why);

// 0 when all is well, 1 when something needs care, 2 when the folder could not be read.
int ExitCodeOf(const FolderReport& report);

std::string ReportText(const FolderReport& report);
std::string ReportJson(const FolderReport& report);

}  // namespace data
