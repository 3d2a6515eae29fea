#include "platform/lpt_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/failure.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The rest between two writes a busy printer refuses.
constexpr auto kRetryRest = std::chrono::milliseconds(20);

// Keeps SIGPIPE from ending the program while bytes go to a pipe whose reader may go
// away: the signal is blocked, and the one a failed write raised is taken before the
// old mask comes back. One that was pending already is left alone.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_mask_);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    pending_before_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~PipeSignalBlock() { pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr); }
  PipeSignalBlock(const PipeSignalBlock&) = delete;
  PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

  // Takes the SIGPIPE that a write failing with EPIPE raised.
  void Consume() {
    if (pending_before_) return;
    const timespec no_wait{};
    while (sigtimedwait(&pipe_, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }

 private:
  sigset_t pipe_{};
  sigset_t old_mask_{};
  bool pending_before_ = false;
};

// Writes all of `bytes`, waiting for a full printer or pipe to take more; returns 0,
// ETIMEDOUT when nothing was taken for `timeout_ms`, or the errno of the write.
int WriteAll(int descriptor, std::string_view bytes, int timeout_ms) {
  const auto patience = std::chrono::milliseconds(timeout_ms);
  auto deadline = SteadyClock::now() + patience;
  while (!bytes.empty()) {
    ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      deadline = SteadyClock::now() + patience;  // the printer is taking bytes
      continue;
    }
    if (written == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return errno;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
      if (left <= 0) return ETIMEDOUT;
      pollfd wait{descriptor, POLLOUT, 0};
      int ready = poll(&wait, 1, static_cast<int>(std::min<decltype(left)>(left + 1, 1 << 30)));
      if (ready > 0) break;  // room, or an error the next write reports
      if (ready < 0 && errno != EINTR) return errno;
    }
    // A device whose driver cannot be polled says it is ready at once; without a rest
    // the next refused write would come straight back here, over and over.
    if (written < 0) std::this_thread::sleep_for(kRetryRest);
  }
  return 0;
}

bool IsFifo(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Opens "LPT1" for writing: the existing name as it stands (a file, a link, a device, a
// pipe), or a new plain file when there is no such name at all. A link to a device that
// is not there (a printer unplugged) is an unavailable device (ENODEV), never a file of
// listings made at the link's target. Returns the descriptor, or -1 with errno set.
int OpenPort(const std::string& path) {
  constexpr int kWrite = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC;
  for (;;) {
    int descriptor = open(path.c_str(), kWrite);
    if (descriptor >= 0 || errno == EINTR) {
      if (descriptor >= 0) return descriptor;
      continue;
    }
    if (errno != ENOENT) return -1;
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0) {
      errno = ENODEV;  // the name is there: a link whose target is gone
      return -1;
    }
    descriptor = open(path.c_str(), kWrite | O_CREAT | O_EXCL, 0644);
    if (descriptor >= 0) return descriptor;
    if (errno != EEXIST && errno != EINTR) return -1;
    // Made by someone else meanwhile, or interrupted: open what stands there now.
  }
}

[[noreturn]] void Fail(int number, int err) { throw Failure(number, std::string("LPT1: ") + std::strerror(err)); }

}  // namespace

LptPrinterPort::LptPrinterPort(const std::string& folder, int timeout_ms)
    : path_(folder + "/LPT1"), timeout_ms_(timeout_ms) {}

void LptPrinterPort::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  int descriptor = OpenPort(path_);
  if (descriptor < 0) {
    int err = errno;
    // A pipe nobody reads is a printer that does not answer, not a missing device.
    if (err == ENXIO && IsFifo(path_)) Fail(error::kDeviceTimeout, err);
    Fail(PrinterFailureFromErrno(err), err);
  }

  int err;
  {
    PipeSignalBlock block;
    err = WriteAll(descriptor, bytes, timeout_ms_);
    if (err == EPIPE) block.Consume();
  }
  if (close(descriptor) != 0 && err == 0 && errno != EINTR) err = errno;
  if (err != 0) Fail(PrinterFailureFromErrno(err), err);
}

}  // namespace platform
