#pragma once
// The tar backups of Linux read without libarchive, which has no Windows build: the gzip
// stream unpacked by zlib, its sums and length checked, and the tar's headers (POSIX
// ustar, with the pax headers of names, sizes and times that the Linux backup writes)
// read by this small reader, each header's sum checked. It tells the same kinds of
// member as libarchive does, so that a restore refuses the same archives on either
// machine.

#include "archive/archive_format.h"

namespace archives {

const ArchiveReader& GzipTarReader();

}  // namespace archives
