#pragma once
// Runs a piece of a test in a forked child, for what must not happen to the test
// process itself: an exec, a limit on file sizes, a signal.

#include <functional>

namespace test_support {

// Runs `body` in a child process and waits for it. Returns the child's exit code (the
// value `body` returned, 0 to 255), 254 when `body` threw, or 1000 plus the signal
// number when a signal ended the child. The child never returns into the test: it
// ends with _exit.
int RunInChild(const std::function<int()>& body);

}  // namespace test_support
