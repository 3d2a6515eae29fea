/*
 * Makes the Win32 file system the native one, handed out as a plain FileSystem.
 */
#include "platform/native_files.h"

#include "platform/windows/files.h"

namespace platform {

std::unique_ptr<FileSystem> OpenNativeFiles(const std::string& folder) {
  return std::make_unique<windows::Win32FileSystem>(folder);
}

const bool kNativeFilesKeepModes = false;

}  // namespace platform
