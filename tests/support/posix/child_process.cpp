/*
 * Forks, runs the body in the child and folds its exit code, exception or signal into one number
 * for the waiting parent.
 */
#include "tests/support/posix/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace test_support {

int RunInChild(const std::function<int()>& body) {
  std::fflush(nullptr);  // nothing buffered is written twice
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    int code = 254;
    try {
      code = body();
    } catch (...) {
      code = 254;
    }
    // _exit skips the exit handlers and stream flushing that the child inherited from the test
    // process.
    _exit(code);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  // Signal 9 gives 1009, clear of every exit code, which ends at 255.
  if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace test_support
