#pragma once
// One run of the data command over a club folder, as one process would make it: its
// own files (with the seam that fails an operation) on the machine's real ones, the
// machine's backups, a virtual clock, and what it wrote to standard output and standard
// error.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "archive/machine_backups.h"
#include "data/data_command.h"
#include "platform/headless/faulty_files.h"
#include "platform/headless/virtual_clock.h"
#include "platform/native_files.h"

namespace data_test {

// Where the data command says a backup went: in `folder`, by the machine's separator.
inline std::string InFolder(const std::string& folder, const std::string& name) {
#ifdef _WIN32
  return folder + "\\" + name;
#else
  return folder + "/" + name;
#endif
}

// The name of a backup of this machine's format: `stem` and its extension.
inline std::string BackupNamed(const std::string& stem) { return stem + archives::MachineBackups().Extension(); }

struct DataRun {
  // `backups` is the format of the machine unless a test asks for another.
  explicit DataRun(const std::string& club_folder, const archives::ArchiveFormat& backups = archives::MachineBackups())
      : folder(club_folder),
        format(backups),
        native_files(platform::OpenNativeFiles(club_folder)),
        real_files(*native_files),
        files(real_files) {
    clock.SetStart(2026, 12, 23, 18, 5, 9);
  }

  int Run(const std::vector<std::string>& arguments) {
    out.str("");
    err.str("");
    data::DataMachine machine{files, clock, folder, out, err, format};
    return data::RunDataCommand(machine, arguments);
  }

  std::string folder;
  const archives::ArchiveFormat& format;
  platform::headless::VirtualClock clock;
  std::unique_ptr<platform::FileSystem> native_files;
  platform::FileSystem& real_files;
  platform::headless::FaultyFiles files;
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace data_test
