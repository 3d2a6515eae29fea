/*
 * Builds the POSIX file system over the given folder; the caller owns the result.
 */
#include "platform/native_files.h"

#include "platform/posix/files.h"

namespace platform {

std::unique_ptr<FileSystem> OpenNativeFiles(const std::string& folder) {
  return std::make_unique<posix::PosixFileSystem>(folder);
}

const bool kNativeFilesKeepModes = true;

}  // namespace platform
