#pragma once
// The archive format of Linux: a gzip-compressed tar (POSIX pax), which `tar -xzf`,
// bsdtar and Python's tarfile unpack as well. It is written by this small writer over
// zlib, and read by the reader that Windows uses for it too (gzip_tar_reader.h): a
// library that reads and writes every archive format would bring a dozen libraries of
// compressors, XML and Unicode into every command of the data command, for one format
// whose few headers these files write and check.

#include "archive/archive_format.h"

namespace archives {

const ArchiveFormat& TarGzFormat();

}  // namespace archives
