#include "archive/machine_backups.h"
#include "archive/backup_formats.h"
#include "archive/gzip_tar_reader.h"
#include "archive/zip_archive.h"
#include "platform/windows/local_time.h"

namespace archives {

const ArchiveFormat& MachineBackups() {
  static const ZipFormat zip(platform::windows::LocalTimeAt);
  // Either is told by its first bytes; the tar is named first on both machines alike.
  static const BackupFormats formats(zip, {&GzipTarReader(), &zip});
  return formats;
}

}  // namespace archives
