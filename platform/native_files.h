#pragma once
// The real files of the machine the suite is built for, by one name on every machine:
// the headless machine of tests, benchmarks and screenshots runs over them. The
// backend of the machine defines these.

#include <memory>
#include <string>

#include "platform/files.h"

namespace platform {

// The files of `folder`; failure 76 when it does not exist or is no folder.
std::unique_ptr<FileSystem> OpenNativeFiles(const std::string& folder);

// Whether a new file gets the mode asked for, narrowed by the umask; Windows files have
// no mode bits, a new file taking the folder's permissions.
extern const bool kNativeFilesKeepModes;

}  // namespace platform
