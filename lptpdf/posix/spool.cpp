#include "lptpdf/posix/spool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "lptpdf/posix/file_io.h"
#include "lptpdf/posix/local_time.h"

namespace lptpdf {
namespace {

// The signal that asked the printer to stop; a handler can hand nothing else over.
volatile sig_atomic_t stop_signal = 0;

void NoteStop(int signal_number) { stop_signal = signal_number; }

// Ctrl+C, kill's default, and the hang-up of the printer's window.
constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

// After the stop, what writers still send into the removed pipe is read until they close
// it, or until they keep quiet this long.
constexpr int kStopGraceMs = 2000;

// The pipe's buffer: what Linux gives an unprivileged pipe at most by default, and at least.
constexpr int kWidestPipe = 1 << 20;
constexpr int kNarrowestPipe = 1 << 16;

// While bytes come, the reading rests this long before it takes them, so that a
// program's many small writes (a course a write) are taken together: each write into
// a pipe whose reader waits wakes the reader, and the wake costs the writer more than
// its write. Only a pipe of at least kGatheringPipe rests, which holds far more than a
// program writes in the rest.
// The nice value of the hand-over's thread: the programs printing and the reading, at
// the usual 0, get nine tenths of a processor they share with it.
constexpr int kHandOverNice = 10;

constexpr long kGatherNanoseconds = 1000000;
constexpr int kGatheringPipe = 1 << 18;

// "LPT1.001" to "LPT1.999" beside `path`: the first name not taken.
std::string FreeKeepName(const std::string& path) {
  for (int number = 1; number <= 999; ++number) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%03d", number);
    struct stat status {};
    if (lstat((path + suffix).c_str(), &status) != 0 && errno == ENOENT) return path + suffix;
  }
  throw std::runtime_error("no free name to keep " + path + " under (" + path + ".001 to .999 are taken)");
}

// A pipe is named by its device and inode.
std::string PipeName(const struct stat& status) {
  return std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + "\n";
}

class PosixSpool : public SpoolPort {
 public:
  PosixSpool(const std::string& path, const std::string& marker) : path_(path), marker_(marker) {
    stop_signal = 0;
    TakeOverPath();
    // Our own writer keeps the pipe from reading as ended between two programs' writes.
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ < 0) CleanUpAndFail("cannot open " + path_);
    keeper_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (keeper_ < 0) CleanUpAndFail("cannot open " + path_);
    WidenPipe();
    if (owns_pipe_) MarkPipe();
    CatchStopSignals();
  }

  ~PosixSpool() override {
    // A stop signal held back meanwhile is taken by our handler, before the old one is back.
    sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &old_actions_[i], nullptr);
    sigaction(SIGPIPE, &old_pipe_action_, nullptr);
    if (keeper_ >= 0) close(keeper_);
    if (reader_ >= 0) close(reader_);
    RemovePipe();
  }
  PosixSpool(const PosixSpool&) = delete;
  PosixSpool& operator=(const PosixSpool&) = delete;

  std::string Collected() override { return std::move(collected_); }

  std::optional<std::string> Read(int wait_ms) override {
    for (;;) {
      if (!stopping_ && (stop_signal != 0 || StopPending())) BeginStop();
      const int wait = stopping_ ? kStopGraceMs : wait_ms;
      pollfd ready_to_read{reader_, POLLIN, 0};
      const timespec limit{wait / 1000, (wait % 1000) * 1000000L};
      const int ready = ppoll(&ready_to_read, 1, wait < 0 ? nullptr : &limit, &wait_mask_);
      if (ready < 0) {
        if (errno == EINTR) continue;  // the stop signal, or another that changes nothing
        FailWithCause("cannot wait for " + path_);
      }
      if (ready == 0) {
        if (stopping_) return std::nullopt;
        return std::string();
      }
      if (gathers_ && !stopping_) {
        const timespec rest{0, kGatherNanoseconds};
        nanosleep(&rest, nullptr);
      }
      const ssize_t got = read(reader_, buffer_.data(), buffer_.size());
      if (got > 0) return std::string(buffer_.data(), static_cast<std::size_t>(got));
      if (got == 0) return std::nullopt;  // every writer gone, ours too: stopped
      if (errno != EAGAIN && errno != EINTR) FailWithCause("cannot read " + path_);
    }
  }

  std::string Now() override { return LocalTime("%m-%d-%Y %H:%M:%S"); }

  // Linux gives each thread a nice value of its own.
  void YieldThisThread() override { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kHandOverNice); }

  void Log(std::string_view line) override {
    const std::lock_guard<std::mutex> lock(log_mutex_);
    std::cout << line << std::endl;
  }

 private:
  void TakeOverPath() {
    struct stat status {};
    if (lstat(path_.c_str(), &status) == 0) {
      if (S_ISFIFO(status.st_mode)) {
        TakeOverPipe(status);
        return;
      }
      if (!S_ISREG(status.st_mode)) {
        throw std::runtime_error(path_ + " is neither a file nor a pipe (a link to a printer?): it is left as it is");
      }
      if (status.st_size > 0) {
        collected_ = ReadWholeFile(path_);
        const std::string kept = FreeKeepName(path_);
        if (rename(path_.c_str(), kept.c_str()) != 0) FailWithCause("cannot keep " + path_ + " as " + kept);
        Log(Now() + " " + path_ + " held " + std::to_string(collected_.size()) + " bytes: kept as " + kept +
            ", printed first");
      } else if (unlink(path_.c_str()) != 0) {
        FailWithCause("cannot replace the empty " + path_);
      }
    } else if (errno != ENOENT) {
      FailWithCause("cannot look at " + path_);
    }
    if (mkfifo(path_.c_str(), 0660) != 0) FailWithCause("cannot make the pipe " + path_);
    owns_pipe_ = true;
  }

  // A pipe with a reader is another program's at work; one without is ours when the
  // marker names it, left by a server that was killed. The probe that finds a reader
  // opens and closes the pipe once, which a reader that reads to the stream's end (cat)
  // may take for that end; the pipe is left to it all the same.
  void TakeOverPipe(const struct stat& status) {
    const int probe = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe >= 0) {
      close(probe);
      throw std::runtime_error(path_ + " is a pipe that another program reads: it is left as it is");
    }
    if (errno != ENXIO) FailWithCause("cannot open " + path_);
    std::string named;
    try {
      named = ReadWholeFile(marker_);
    } catch (const std::runtime_error&) {
      return;  // no marker: a pipe of someone else's, used and left
    }
    if (named != PipeName(status)) return;
    owns_pipe_ = true;
    Log(Now() + " " + path_ + " was left by a server that was stopped: taken over");
  }

  // The pipe holds as much as the system lets one pipe hold (a listing of a full room
  // fits in a mebibyte), so that a program writing never waits while the reading is
  // between two reads. Where the system allows less, the pipe keeps what it has.
  void WidenPipe() {
    for (int size = kWidestPipe; size > kNarrowestPipe; size /= 2) {
      if (fcntl(reader_, F_SETPIPE_SZ, size) >= 0) break;
    }
    const int size = fcntl(reader_, F_GETPIPE_SZ);
    gathers_ = size >= kGatheringPipe;
    buffer_.resize(static_cast<std::size_t>(std::max(size, kNarrowestPipe)));
  }

  void MarkPipe() {
    struct stat status {};
    if (fstat(reader_, &status) != 0) CleanUpAndFail("cannot look at " + path_);
    unlink(marker_.c_str());
    try {
      WriteNewFile(marker_, PipeName(status));
    } catch (const std::runtime_error&) {
      CleanUpAndFail("cannot mark " + path_ + " in " + marker_);
    }
  }

  void RemovePipe() {
    if (!owns_pipe_) return;
    owns_pipe_ = false;
    unlink(path_.c_str());
    unlink(marker_.c_str());
  }

  // The pipe goes at once, so that a listing begun from now on goes into a plain file;
  // our writer goes, so that the reading ends when the last program sending is done.
  void BeginStop() {
    stopping_ = true;
    const bool removed = owns_pipe_;
    RemovePipe();
    if (keeper_ >= 0) close(keeper_);
    keeper_ = -1;
    Log(Now() + " told to stop" + (removed ? ": " + path_ + " is removed" : std::string()) +
        "; the jobs read are handed over first");
  }

  [[noreturn]] void CleanUpAndFail(const std::string& what) {
    const int err = errno;
    if (keeper_ >= 0) close(keeper_);
    if (reader_ >= 0) close(reader_);
    keeper_ = reader_ = -1;
    RemovePipe();
    errno = err;
    FailWithCause(what);
  }

  // The stop signals are held back except while the printer waits for bytes, so that
  // bytes read are always taken into the spool before the printer stops. SIGPIPE is
  // ignored: a log whose reader has gone must not end the printer.
  void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    sigset_t stops;
    sigemptyset(&stops);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
      sigaction(kStopSignals[i], &action, &old_actions_[i]);
      sigaddset(&stops, kStopSignals[i]);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &old_pipe_action_);
    sigprocmask(SIG_BLOCK, &stops, &old_mask_);
    wait_mask_ = old_mask_;
    for (int signal_number : kStopSignals) sigdelset(&wait_mask_, signal_number);
  }

  // A stop signal held back while bytes kept coming: the wait, finding them ready,
  // never lets it through.
  static bool StopPending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (int signal_number : kStopSignals) {
      if (sigismember(&pending, signal_number) == 1) return true;
    }
    return false;
  }

  std::string path_;
  std::string marker_;
  std::string collected_;
  bool owns_pipe_ = false;  // made here, or taken over from a killed server: removed at the end
  bool stopping_ = false;
  bool gathers_ = false;
  std::vector<char> buffer_;
  int reader_ = -1;
  int keeper_ = -1;
  std::mutex log_mutex_;
  std::array<struct sigaction, kStopSignals.size()> old_actions_{};
  struct sigaction old_pipe_action_ {};
  sigset_t old_mask_{};
  sigset_t wait_mask_{};
};

}  // namespace

std::unique_ptr<SpoolPort> OpenPosixSpool(const std::string& path, const std::string& marker) {
  return std::make_unique<PosixSpool>(path, marker);
}

std::string PaperLocaleName() {
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace lptpdf
