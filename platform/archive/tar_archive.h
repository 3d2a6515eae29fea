#pragma once
// The archive format of Linux: a gzip-compressed tar (POSIX pax), which `tar -xzf`
// unpacks as well, written and read with libarchive.

#include "platform/archive/archive_format.h"

namespace platform {

const ArchiveFormat& TarGzFormat();

}  // namespace platform
