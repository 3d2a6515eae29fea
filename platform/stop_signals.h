#pragma once
// The termination signals a key source reports (key_source.h), by the numbers POSIX
// gives them. SIGTERM and SIGINT are standard C; the hang-up is POSIX's alone, and a
// machine without it (Windows) still names it here, for the test double's scripts.

#include <csignal>

namespace platform {

inline constexpr int kTerminateSignal = SIGTERM;
inline constexpr int kInterruptSignal = SIGINT;
inline constexpr int kHangUpSignal = 1;  // SIGHUP on every POSIX system

}  // namespace platform
