#pragma once
// A copy of the club's files, taken while no course program can write them, into a
// dated archive from which a club folder is unpacked as it was.

#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/folder_entries.h"

namespace data {

struct Backup {
  std::string archive;                         // the archive's name in its folder; empty when none was written
  std::vector<std::string> files;              // the club's files it holds
  std::vector<platform::FolderEntry> skipped;  // the club's files that are links or no plain files
  // Names of the club's files longer than such a file can be: while there is one, no
  // archive is written.
  std::vector<std::string> oversized;
};

// The archive's name for the moment of the clock, "TEEWISE-yyyy-mm-dd-hhmmss" and the
// format's extension; from the second attempt on, within the same second, with "-2",
// "-3" and on after the time.
std::string BackupName(platform::Clock& clock, int attempt, const std::string& extension);

// How often a backup tries the next name of its second before it gives up (failure 58).
inline constexpr int kBackupNameAttempts = 99;

// Takes the one-writer lock of the club folder whose files `files` reaches
// (failure 70 while another program of the suite works there), clears what stopped
// programs left there under temporary names, then reads every plain file of the club
// and writes them, each with its own mode and time, into a new archive in `into` under
// the first name of the clock's second that no archive there has. A file is read a
// part at a time and never past what it can hold. With none of the club's files to take
// (or one longer than such a file can be) no archive is written.
Backup TakeBackup(platform::FileSystem& files, platform::Clock& clock, const archives::ArchiveFormat& format,
                  const std::string& into);

}  // namespace data
