#include "platform/posix/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/failure.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/failures.h"

namespace platform::posix {
namespace {

// The rest between two writes a busy printer refuses. A printer whose driver cannot be
// polled says it is ready at once, so the port never asks: it rests and tries again.
constexpr Millis kRetryRest = 20;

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
// ETIMEDOUT when nothing was taken for `patience`, or the errno of the write.
int WriteWithin(Clock& clock, int descriptor, std::string_view bytes, Millis patience) {
  Millis deadline = clock.Now() + patience;
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      deadline = clock.Now() + patience;  // the printer is taking bytes
      continue;
    }
    if (written == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return errno;
    const Millis now = clock.Now();
    if (now >= deadline) return ETIMEDOUT;
    clock.SleepUntil(std::min(deadline, now + kRetryRest));
  }
  return 0;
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

LptPrinterPort::LptPrinterPort(Clock& clock, const std::string& folder, Millis timeout)
    : clock_(clock), path_(folder + "/LPT1"), timeout_(timeout) {}

void LptPrinterPort::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  Descriptor descriptor(OpenPort(path_));
  // A pipe with no reader cannot even be opened (ENXIO): to a DOS user that is a
  // printer that is not there, device unavailable, at once.
  if (!descriptor.valid()) {
    int err = errno;
    Fail(PrinterFailureFromErrno(err), err);
  }

  int err;
  {
    PipeSignalBlock block;
    err = WriteWithin(clock_, descriptor.get(), bytes, timeout_);
    if (err == EPIPE) block.Consume();
  }
  if (const int closed = descriptor.Close(); err == 0 && closed != EINTR) err = closed;
  if (err != 0) Fail(PrinterFailureFromErrno(err), err);
}

}  // namespace platform::posix
