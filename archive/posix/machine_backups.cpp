/*
 * Builds one shared set of formats on the first call; the zip is made before it, and so outlives
 * it.
 */
#include "archive/machine_backups.h"
#include "archive/backup_formats.h"
#include "archive/posix/tar_archive.h"
#include "archive/zip_archive.h"
#include "platform/posix/local_time.h"

namespace archives {

const ArchiveFormat& MachineBackups() {
  static const ZipFormat zip(platform::posix::LocalTimeAt);
  static const BackupFormats formats(TarGzFormat(), {&TarGzFormat(), &zip});
  return formats;
}

}  // namespace archives
