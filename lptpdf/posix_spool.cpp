/*
 * Serves a named pipe as the source of jobs and hands PDFs to lp or to a folder. Opening the spool
 * first settles what stands at the path: a file with bytes is read into collected_ and renamed, a
 * pipe is used as it is, and otherwise a new pipe is made. Read then gives bytes, an empty string
 * when the time is up, or nothing once a stop was asked for. Stop signals stay blocked outside its
 * wait, and the handler only notes their number in stop_signal. The outlets share no state with
 * the spool.
 */
#include "lptpdf/posix_spool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace lptpdf {
namespace {

// The signal that asked the printer to stop; a handler can hand nothing else over.
volatile sig_atomic_t stop_signal = 0;

void NoteStop(int signal_number) { stop_signal = signal_number; }

// Takes the reason from errno, so a caller that cleans up first has to save errno and put it back,
// as CleanUpAndFail and WriteAndClose do.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

std::string LocalTime(const char* format) {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // A text of more than 63 characters would leave the buffer's contents undefined; the two formats
  // used here give 19 and 17.
  char text[64];
  strftime(text, sizeof text, format, &local);
  return text;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A file that cannot be opened sets the fail bit without the end bit and so throws. An empty
  // file marks `bytes` as failed, not `in`, and gives an empty string.
  if (!in && !in.eof()) throw std::runtime_error("cannot read " + path);
  return bytes.str();
}

// "LPT1.001" to "LPT1.999" beside `path`: the first name not taken.
std::string FreeKeepName(const std::string& path) {
  for (int number = 1; number <= 999; ++number) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%03d", number);
    struct stat status {};
    // Only ENOENT shows that a name is free; another error leaves it in doubt and the next number
    // is tried. lstat counts a dangling link as taken. This matters because rename would silently
    // replace a file of that name.
    if (lstat((path + suffix).c_str(), &status) != 0 && errno == ENOENT) return path + suffix;
  }
  throw std::runtime_error("no free name to keep " + path + " under (" + path + ".001 to .999 are taken)");
}

class PosixSpool : public SpoolPort {
 public:
  explicit PosixSpool(const std::string& path) : path_(path) {
    // A signal noted during an earlier spool would otherwise end this one at its first Read.
    stop_signal = 0;
    TakeOverPath();
    // Our own writer keeps the pipe from reading as ended between two programs' writes.
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ < 0) CleanUpAndFail("cannot open " + path_);
    // Has to follow the reader: opening a pipe for writing with O_NONBLOCK fails with ENXIO while
    // nobody reads it.
    keeper_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (keeper_ < 0) CleanUpAndFail("cannot open " + path_);
    CatchStopSignals();
  }

  ~PosixSpool() override {
    // A stop signal still pending may be delivered here; NoteStop is still installed, so it is
    // only noted.
    sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
    if (keeper_ >= 0) close(keeper_);
    if (reader_ >= 0) close(reader_);
    if (made_pipe_) unlink(path_.c_str());
  }

  // Moves the bytes out, so they are to be fetched once.
  std::string Collected() override { return std::move(collected_); }

  // Waits up to wait_ms, or without limit when it is negative. Each turn of the loop starts the
  // wait at its full length again, so interruptions can stretch the total.
  std::optional<std::string> Read(int wait_ms) override {
    for (;;) {
      if (stop_signal != 0 || StopPending()) return std::nullopt;
      pollfd wait{reader_, POLLIN, 0};
      // 1500 ms becomes 1 s and 500000000 ns; the nanoseconds have to stay below one second.
      timespec limit{wait_ms / 1000, (wait_ms % 1000) * 1000000L};
      // ppoll puts the mask in place and starts waiting in one step. A stop signal that comes
      // after the check above stays pending until then and interrupts the wait, instead of
      // slipping in between and leaving it asleep.
      const int ready = ppoll(&wait, 1, wait_ms < 0 ? nullptr : &limit, &wait_mask_);
      if (ready < 0) {
        if (errno == EINTR) continue;  // the stop signal, or another that changes nothing
        Fail("cannot wait for " + path_);
      }
      if (ready == 0) return std::string();
      char buffer[65536];
      const ssize_t got = read(reader_, buffer, sizeof buffer);
      if (got > 0) return std::string(buffer, static_cast<std::size_t>(got));
      // EAGAIN means there was nothing to take after all, EINTR that a signal came first; both go
      // back to waiting.
      if (got < 0 && errno != EAGAIN && errno != EINTR) Fail("cannot read " + path_);
    }
  }

  std::string Now() override { return LocalTime("%m-%d-%Y %H:%M:%S"); }

  void Log(std::string_view line) override { std::cout << line << std::endl; }

 private:
  void TakeOverPath() {
    struct stat status {};
    if (lstat(path_.c_str(), &status) == 0) {
      // made_pipe_ stays false, so a pipe found here is not removed at the end.
      if (S_ISFIFO(status.st_mode)) return;
      if (!S_ISREG(status.st_mode)) {
        throw std::runtime_error(path_ + " is neither a file nor a pipe (a link to a printer?): it is left as it is");
      }
      if (status.st_size > 0) {
        // Read before the rename, so that a file that cannot be read stays under its own name.
        collected_ = ReadWhole(path_);
        const std::string kept = FreeKeepName(path_);
        if (rename(path_.c_str(), kept.c_str()) != 0) Fail("cannot keep " + path_ + " as " + kept);
        Log(Now() + " " + path_ + " held " + std::to_string(collected_.size()) + " bytes: kept as " + kept +
            ", printed first");
      } else if (unlink(path_.c_str()) != 0) {
        Fail("cannot replace the empty " + path_);
      }
    } else if (errno != ENOENT) {
      Fail("cannot look at " + path_);
    }
    // The umask may narrow these rights. Should something have appeared at the path meanwhile,
    // mkfifo fails rather than replace it.
    if (mkfifo(path_.c_str(), 0660) != 0) Fail("cannot make the pipe " + path_);
    made_pipe_ = true;
  }

  [[noreturn]] void CleanUpAndFail(const std::string& what) {
    // Called from the constructor, whose failure skips the destructor, so the cleaning is done
    // here. close and unlink may overwrite errno, hence the copy.
    const int err = errno;
    if (reader_ >= 0) close(reader_);
    if (made_pipe_) unlink(path_.c_str());
    errno = err;
    Fail(what);
  }

  // SIGINT and SIGTERM are held back except while the printer waits for bytes, so that
  // a job being printed is printed whole before the printer stops.
  void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigprocmask(SIG_BLOCK, &stops, &old_mask_);
    // Starts from the caller's mask, so other signals the caller had blocked stay blocked during
    // the wait.
    wait_mask_ = old_mask_;
    sigdelset(&wait_mask_, SIGINT);
    sigdelset(&wait_mask_, SIGTERM);
  }

  // A stop signal held back while bytes kept coming: the wait, finding them ready,
  // never lets it through.
  static bool StopPending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1;
  }

  std::string path_;
  std::string collected_;
  bool made_pipe_ = false;
  int reader_ = -1;
  int keeper_ = -1;
  sigset_t old_mask_{};
  sigset_t wait_mask_{};
};

// A program run to its end, with what it wrote on standard output and error.
struct Finished {
  // The raw status from waitpid, to be read with WIFEXITED and WEXITSTATUS; it is not the exit
  // code itself.
  int status = 0;
  std::string output;
};

Finished RunProgram(const std::vector<std::string>& arguments) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) Fail("cannot make a pipe for " + arguments[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
  // Its own process group and no signals held back: Ctrl+C meant for the printer does
  // not cut the hand-over of a job short.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  // A signal mask is inherited through exec, so without this the child would start with SIGINT and
  // SIGTERM blocked.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers borrow from `arguments`, which outlives the spawn; the list has to end with a
  // null pointer.
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The reading below ends only when every write end is closed, this one included.
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    errno = spawned;
    Fail("cannot start " + arguments[0]);
  }
  Finished finished;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got > 0) finished.output.append(buffer, static_cast<std::size_t>(got));
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  close(pipe_ends[0]);
  // Comes after the reading, since a child blocked on a full pipe could not exit. An interrupted
  // wait is repeated, so that the child is reaped.
  while (waitpid(child, &finished.status, 0) < 0 && errno == EINTR) {
  }
  return finished;
}

std::string FirstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? "no reason given" : line;
}

// Writes all of `bytes` into the new file `path` open on `descriptor` and closes it;
// a file that could not be written whole is removed.
void WriteAndClose(int descriptor, const std::string& path, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes; the next turn goes on from `done`.
    const ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  // EIO stands in where write stopped short without setting an error.
  int err = done < bytes.size() ? (errno != 0 ? errno : EIO) : 0;
  // close can report a write error that surfaced late; an earlier error is kept in preference to
  // it.
  if (close(descriptor) != 0 && err == 0) err = errno;
  if (err == 0) return;
  unlink(path.c_str());
  errno = err;
  Fail("cannot write " + path);
}

class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& bytes) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/lptpdf-XXXXXX.pdf";
    // The 4 is the length of ".pdf", which has to stay behind the replaced X's. The name is filled
    // in within path_ itself, and the file is created in the same step.
    const int descriptor = mkstemps(path_.data(), 4);
    if (descriptor < 0) Fail("cannot make a temporary file");
    // On failure WriteAndClose removes the file itself, as the destructor will not run.
    WriteAndClose(descriptor, path_, bytes);
  }
  ~TemporaryFile() { unlink(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class PrintQueue : public JobOutlet {
 public:
  explicit PrintQueue(const std::string& queue) : queue_(queue) {}

  std::string Deliver(const std::string& pdf) override {
    // Has to outlive RunProgram, which returns only after lp has ended.
    TemporaryFile file(pdf);
    std::vector<std::string> command{"lp", "-s", "-t", "TEEWISE listing"};
    if (!queue_.empty()) command.insert(command.end(), {"-d", queue_});
    // After "--" lp takes what follows as a file name, not as an option.
    command.insert(command.end(), {"--", file.path()});
    const Finished lp = RunProgram(command);
    if (!WIFEXITED(lp.status) || WEXITSTATUS(lp.status) != 0) {
      const std::string reason = FirstLine(lp.output);
      throw std::runtime_error(reason.rfind("lp:", 0) == 0 ? reason : "lp: " + reason);
    }
    return queue_.empty() ? "sent to the default printer" : "sent to the print queue " + queue_;
  }

 private:
  std::string queue_;
};

class Folder : public JobOutlet {
 public:
  explicit Folder(const std::string& folder) : folder_(folder) {}

  std::string Deliver(const std::string& pdf) override {
    const std::string stamp = folder_ + "/" + LocalTime("%Y-%m-%d-%H%M%S");
    for (int number = 1;; ++number) {
      // The first try has no number: "2026-12-23-224639.pdf", then "2026-12-23-224639-2.pdf".
      const std::string path = stamp + (number == 1 ? "" : "-" + std::to_string(number)) + ".pdf";
      // O_EXCL tests for the name and creates the file in one step, so two jobs within the same
      // second cannot write over each other; the loser gets EEXIST and tries the next number.
      const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (descriptor < 0) {
        if (errno == EEXIST) continue;
        Fail("cannot write " + path);
      }
      WriteAndClose(descriptor, path, pdf);
      return "written to " + path;
    }
  }

 private:
  std::string folder_;
};

}  // namespace

std::unique_ptr<SpoolPort> OpenPosixSpool(const std::string& path) { return std::make_unique<PosixSpool>(path); }

std::unique_ptr<JobOutlet> PrintQueueOutlet(const std::string& queue) { return std::make_unique<PrintQueue>(queue); }

std::unique_ptr<JobOutlet> FolderOutlet(const std::string& folder) { return std::make_unique<Folder>(folder); }

std::string PaperLocaleName() {
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset: with LC_ALL empty and LC_PAPER "de_DE", the
    // result is "de_DE".
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace lptpdf
