#include "data/backup.h"

#include "club_folder/names.h"
#include "course/stopped_work.h"
#include "data/club_files.h"
#include "platform/archive_file.h"
#include "platform/failure.h"

namespace data {

std::string BackupName(platform::Clock& clock, int attempt, const std::string& extension) {
  const std::string date = clock.DateText();  // mm-dd-yyyy
  std::string time = clock.TimeText();        // hh:mm:ss
  std::erase(time, ':');
  const std::string again = attempt > 1 ? "-" + std::to_string(attempt) : "";
  return std::string(club_folder::kBackupPrefix) + date.substr(6, 4) + "-" + date.substr(0, 2) + "-" +
         date.substr(3, 2) + "-" + time + again + extension;
}

Backup TakeBackup(platform::FileSystem& files, platform::Clock& clock, const archives::ArchiveFormat& format,
                  const std::string& into) {
  files.LockFolder();
  course::SettleStoppedWork(files);
  // Listed under the lock, so that no purge renames a file between the list and the copy.
  const ClubFiles club = ListClubFiles(files);
  Backup backup;
  backup.skipped = club.skipped;
  backup.oversized = club.oversized;
  for (const auto& member : club.files) backup.files.push_back(member.header.name);
  // An archive of no file would restore nothing, yet read as a backup.
  if (!backup.oversized.empty() || backup.files.empty()) return backup;
  for (int attempt = 1;; ++attempt) {
    backup.archive = BackupName(clock, attempt, format.Extension());
    try {
      platform::WriteNewArchiveFile(into, backup.archive,
                                    [&](const archives::PartWriter& write) { format.Pack(club.files, write); });
      return backup;
    } catch (const platform::Failure& failure) {
      if (failure.number() != pc::error::kFileAlreadyExists || attempt == kBackupNameAttempts) throw;
    }
  }
}

}  // namespace data
