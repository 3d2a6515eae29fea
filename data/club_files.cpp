/*
 * Sorts the entries of a club folder into files to copy, skipped names and oversized names, so
 * that a caller can judge the folder before it reads any content. The sources it returns read
 * through the same FileSystem later, which must therefore outlive them.
 */
#include "data/club_files.h"

#include "club_folder/names.h"
#include "course/course_file.h"
#include "course/purge_journal.h"
#include "data/course_table.h"
#include "platform/file_stamp.h"
#include "settings/settings.h"

namespace data {

// The purge's work and old files share the course file's limit. No value means no limit, not a
// limit of zero.
std::optional<std::uintmax_t> MostBytesOf(const std::string& name) {
  if (name == course::kCourseFileName || name == course::kPurgeWorkFileName || name == course::kPurgeOldFileName) {
    return kMostCourseFileBytes;
  }
  if (name == settings::kSettingsFileName) return settings::kMostSettingsBytes;
  if (name == course::kPurgeJournalFileName) return course::kPurgeJournalLength;
  return std::nullopt;
}

ClubFiles ListClubFiles(platform::FileSystem& files) {
  ClubFiles club;
  for (const auto& entry : files.ListFolder()) {
    if (!club_folder::IsClubFileName(entry.name)) continue;
    // The kind is tested before the length, so an overlong link is listed once, as skipped.
    if (entry.kind != platform::EntryKind::kRegular) {
      club.skipped.push_back(entry);
      continue;
    }
    // A file of exactly the limit is still taken.
    if (const auto most = MostBytesOf(entry.name); most && entry.size > *most) {
      club.oversized.push_back(entry.name);
      continue;
    }
    archives::MemberSource source;
    source.header.name = entry.name;
    // Without a stamp the header keeps its default mode and time, and the file is still listed.
    if (const auto stamp = files.StampOf(entry.name)) {
      source.header.mode = stamp->mode;
      source.header.modified = stamp->modified;
      source.header.modified_nanoseconds = stamp->modified_nanoseconds;
    }
    source.size = static_cast<std::int64_t>(entry.size);
    // The name is copied into the reader because the entry is gone once the loop ends.
    source.read = [&files, name = entry.name](std::int64_t offset, std::size_t most) {
      return files.ReadTextAt(name, offset, most);
    };
    club.files.push_back(std::move(source));
  }
  return club;
}

const char* WhySkipped(const platform::FolderEntry& entry) {
  return entry.kind == platform::EntryKind::kHardLink ? "has another name (a hard link)" : "is not a regular file";
}

}  // namespace data
