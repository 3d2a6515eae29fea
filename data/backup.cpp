#include "data/backup.h"

#include "platform/archive/tar_archive.h"

namespace data {

std::string BackupName(platform::Clock& clock) {
  const std::string date = clock.DateText();  // mm-dd-yyyy
  std::string time = clock.TimeText();        // hh:mm:ss
  std::erase(time, ':');
  return "TEEWISE-" + date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2) + "-" + time + ".tar.gz";
}

Backup TakeBackup(platform::FileSystem& files, platform::Clock& clock, const std::string& folder,
                  const std::string& into) {
  files.LockFolder();
  // Listed under the lock, so that no purge renames a file between the list and the copy.
  const auto entries = platform::ListFolder(folder);
  Backup backup;
  std::vector<platform::ArchiveMember> members;
  for (const auto& entry : entries) {
    if (!entry.name.starts_with("ITEM.")) continue;
    if (entry.kind != platform::EntryKind::kRegular) {
      backup.skipped.push_back(entry.name);
      continue;
    }
    members.push_back({entry.name, files.ReadText(entry.name, platform::kWholeFile)});
    backup.files.push_back(entry.name);
  }
  backup.archive = BackupName(clock);
  platform::WriteTarArchive(into, backup.archive, members);
  return backup;
}

}  // namespace data
