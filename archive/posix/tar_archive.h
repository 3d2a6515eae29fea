#pragma once
// The archive format of Linux: a gzip-compressed tar (POSIX pax), which `tar -xzf`
// unpacks as well, written and read with libarchive.

#include "archive/archive_format.h"

namespace archives {

const ArchiveFormat& TarGzFormat();

}  // namespace archives
