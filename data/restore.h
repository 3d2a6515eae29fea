#pragma once
// A backup taken back into the club folder, under the folder's lock and all or nothing:
// every file of the archive replaces the club's file of its name, with its mode and its
// time, and a club file the archive does not hold goes, so that the folder holds the
// club's files as the backup found them. What the folder held is first packed into an
// archive of its own there.

#include <cstddef>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace data {

// The most an archive may take, packed and unpacked, and the most the club's files it
// replaces may hold together: far more than the club's files of any club, and little
// enough to hold in memory, as a restore holds both until it is done.
inline constexpr std::size_t kArchiveRoom = std::size_t{64} << 20;

struct Restored {
  std::string kept;  // the archive of the files the folder held; empty when it held none
  std::vector<std::string> kept_files;
  std::vector<std::string> restored;  // the names written from the backup
  std::vector<std::string> removed;   // the club's files the backup does not hold
};

// Refused before anything was written: `number` is the exit code (1 for an archive
// that is no backup of the club's files, or a folder whose files cannot be kept), and
// `of_archive` tells a reason that is about the archive.
struct RestoreRefused {
  int number;
  std::string reason;
  bool of_archive = false;
};

// A failure part way whose taking back failed too: the record of the restore stands,
// and the next program that takes the folder completes the restore.
struct RestoreCutShort {
  int number;
  std::string what;
  std::string kept;
};

// Restores the archive `archive` (a path as `files` takes it) into the club folder whose
// files `files` reaches, under the folder lock and once a restore or a purge cut short is
// settled and what stopped programs left under temporary names is gone. A club file that
// is a link, or longer than such a file can be, is refused as the backup refuses it. The
// backup's files and the archive of what the folder held are written first under
// temporary names, then the record of the restore (course/restore_record.h), then the
// swaps: a file operation that fails is taken back, the folder left as it was with
// nothing written, and raised; a stop where no handler runs leaves the next start to
// complete or take back the restore. RestoreRefused and RestoreCutShort as above.
Restored RestoreBackup(platform::FileSystem& files, platform::Clock& clock, const archives::ArchiveFormat& format,
                       const std::string& archive);

}  // namespace data
