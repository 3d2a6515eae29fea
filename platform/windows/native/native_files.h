#pragma once
// The real files of the machine the suite is built for, by a name that is the same on
// every machine (for the headless machine of tests, benchmarks and screenshots). The
// build puts the folder of this machine's header on the include path.

#include "platform/windows/win32_files.h"

namespace platform {
using NativeFileSystem = windows::Win32FileSystem;
// Windows files have no mode bits: a new file takes the folder's permissions.
inline constexpr bool kNativeFilesKeepModes = false;
}  // namespace platform
