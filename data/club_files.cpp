#include "data/club_files.h"

#include <algorithm>

#include "platform/posix/file_stamp.h"
#include "platform/posix/folder_entries.h"

namespace data {

bool IsClubFileName(std::string_view name) {
  constexpr std::string_view kStem = "ITEM.";
  return name.size() == kStem.size() + 3 && name.starts_with(kStem) &&
         std::all_of(name.begin() + kStem.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ClubFiles ReadClubFiles(platform::FileSystem& files, const std::string& folder) {
  ClubFiles club;
  for (const auto& entry : platform::ListFolder(folder)) {
    if (!IsClubFileName(entry.name)) continue;
    if (entry.kind != platform::EntryKind::kRegular) {
      club.skipped.push_back(entry.name);
      continue;
    }
    platform::ArchiveMember member{entry.name, files.ReadText(entry.name, platform::kWholeFile)};
    if (const auto stamp = platform::StampOf(folder, entry.name)) {
      member.mode = stamp->mode;
      member.modified = stamp->modified;
      member.modified_nanoseconds = stamp->modified_nanoseconds;
    }
    club.files.push_back(std::move(member));
  }
  return club;
}

}  // namespace data
