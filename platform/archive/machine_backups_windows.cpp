#include "platform/archive/backup_formats.h"
#include "platform/archive/gzip_tar_reader.h"
#include "platform/archive/machine_backups.h"
#include "platform/archive/zip_archive.h"
#include "platform/windows/win32_local_time.h"

namespace platform {

const ArchiveFormat& MachineBackups() {
  static const ZipFormat zip(windows::LocalTimeAt);
  // Either is told by its first bytes; the tar is named first on both machines alike.
  static const BackupFormats formats(zip, {&GzipTarReader(), &zip});
  return formats;
}

}  // namespace platform
