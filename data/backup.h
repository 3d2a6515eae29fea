#pragma once
// A copy of the club's files, taken while no course program can write them, into a
// dated archive from which a club folder is unpacked as it was.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/posix/folder_entries.h"

namespace data {

struct Backup {
  std::string archive;                         // the archive's name in its folder
  std::vector<std::string> files;              // the club's files it holds
  std::vector<platform::FolderEntry> skipped;  // the club's files that are links or no plain files
  // Names of the club's files longer than such a file can be: while there is one, no
  // archive is written.
  std::vector<std::string> oversized;
};

// The archive's name for the moment of the clock: "TEEWISE-yyyy-mm-dd-hhmmss.tar.gz".
std::string BackupName(platform::Clock& clock);

// Takes the one-writer lock of the club folder `folder`, whose files `files` reaches
// (failure 70 while a course program runs there), clears what stopped programs left
// there under temporary names, then reads every regular file of the club (the names
// "ITEM." and a DOS extension) and writes them into a new archive in `into`. A file
// is read a part at a time and never past what it can hold.
Backup TakeBackup(platform::FileSystem& files, platform::Clock& clock, const std::string& folder,
                  const std::string& into);

}  // namespace data
