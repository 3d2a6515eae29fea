#pragma once
// The backups of the machine the suite is built for: a gzip-compressed tar on Linux,
// a zip on Windows, and each machine reads the other's, so that either restores a
// backup of a club folder they share.

#include "archive/archive_format.h"

namespace archives {

const ArchiveFormat& MachineBackups();

}  // namespace archives
