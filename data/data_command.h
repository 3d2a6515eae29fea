#pragma once
// MODD, the data command of the suite: the club's courses out to CSV or JSON and in
// from CSV (added, or changed in place), a check of the club folder, and a backup of
// the club's files and its restore.

#include <iosfwd>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace data {

struct DataMachine {
  platform::FileSystem& files;  // the club folder's files
  platform::Clock& clock;
  std::string folder;  // the club folder, for listing it and as the place of backups
  std::ostream& out;
  std::ostream& err;
  const archives::ArchiveFormat& archive_format;  // the machine's format of backups
};

// Runs the command line `arguments` (without the program's name) and gives the exit
// code: 0 done; 1 refused rows or a refused archive (nothing written) or a folder
// that needs care; 2 a wrong command line or a folder that cannot be read; the
// failure's number when a file operation failed (70 while another program of the
// suite works in the folder,
// 61 on a full disk).
int RunDataCommand(DataMachine& machine, const std::vector<std::string>& arguments);

}  // namespace data
