#include "data/backup.h"

#include <optional>

#include "course/club_files.h"
#include "course/course_file.h"
#include "course/purge_journal.h"
#include "data/course_table.h"
#include "platform/archive/tar_archive.h"
#include "settings/settings.h"

namespace data {

namespace {

// The most bytes a club file of this name can hold; none for the archive, which grows
// purge after purge, and for the files of the suite's other programs.
std::optional<std::uintmax_t> MostBytesOf(const std::string& name) {
  if (name == course::kCourseFileName || name == course::kPurgeWorkFileName || name == course::kPurgeOldFileName) {
    return kMostCourseFileBytes;
  }
  if (name == settings::kSettingsFileName) return settings::kMostSettingsBytes;
  if (name == course::kPurgeJournalFileName) return course::kPurgeJournalLength;
  return std::nullopt;
}

}  // namespace

std::string BackupName(platform::Clock& clock) {
  const std::string date = clock.DateText();  // mm-dd-yyyy
  std::string time = clock.TimeText();        // hh:mm:ss
  std::erase(time, ':');
  return std::string(course::kBackupPrefix) + date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2) +
         "-" + time + std::string(course::kBackupSuffix);
}

Backup TakeBackup(platform::FileSystem& files, platform::Clock& clock, const std::string& folder,
                  const std::string& into) {
  files.LockFolder();
  course::RemoveLeftovers(files);
  // Listed under the lock, so that no purge renames a file between the list and the copy.
  const auto entries = platform::ListFolder(folder);
  Backup backup;
  std::vector<platform::ArchiveMember> members;
  for (const auto& entry : entries) {
    if (!course::IsClubFileName(entry.name)) continue;
    if (entry.kind != platform::EntryKind::kRegular) {
      backup.skipped.push_back(entry);
      continue;
    }
    if (const auto most = MostBytesOf(entry.name); most && entry.size > *most) {
      backup.oversized.push_back(entry.name);
      continue;
    }
    members.push_back({entry.name, static_cast<std::int64_t>(entry.size),
                       [&files, name = entry.name](std::int64_t offset, std::size_t most) {
                         return files.ReadTextAt(name, offset, most);
                       }});
    backup.files.push_back(entry.name);
  }
  backup.archive = BackupName(clock);
  if (!backup.oversized.empty()) return backup;
  platform::WriteTarArchive(into, backup.archive, members);
  return backup;
}

}  // namespace data
