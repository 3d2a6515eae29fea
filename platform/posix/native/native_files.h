#pragma once
// The real files of the machine the suite is built for, by a name that is the same on
// every machine (for the headless machine of tests, benchmarks and screenshots). The
// build puts the folder of this machine's header on the include path.

#include "platform/posix/posix_files.h"

namespace platform {
using NativeFileSystem = PosixFileSystem;
// New files get the mode asked for, narrowed by the umask.
inline constexpr bool kNativeFilesKeepModes = true;
}  // namespace platform
