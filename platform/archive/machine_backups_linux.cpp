/*
 * Builds, on the first call, the one set of formats that writes tar.gz and reads tar.gz and zip.
 */
#include "platform/archive/backup_formats.h"
#include "platform/archive/machine_backups.h"
#include "platform/archive/tar_archive.h"
#include "platform/archive/zip_archive.h"
#include "platform/posix/posix_local_time.h"

namespace platform {

const ArchiveFormat& MachineBackups() {
  // Defined before `formats`, which keeps its address.
  static const ZipFormat zip(posix::LocalTimeAt);
  static const BackupFormats formats(TarGzFormat(), {&TarGzFormat(), &zip});
  return formats;
}

}  // namespace platform
