#pragma once
// libarchive's gzip-compressed pax tar, as the data command wrote and read its Linux
// backups before it had its own writer: the reference the data command's tars are held
// to, and the writer of the backups that earlier builds left, which must still restore.

#include "archive/archive_format.h"

namespace data_test {

const archives::ArchiveFormat& LibarchiveTarGz();

}  // namespace data_test
