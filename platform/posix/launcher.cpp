/*
 * Replaces the running process with another program from one fixed folder. Start checks the name
 * and the file first, while files and terminal are still untouched, and only then closes, releases
 * and executes. It returns only by throwing; after a failed exec the terminal is taken back, but
 * the files stay closed.
 */
#include "platform/posix/launcher.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/failure.h"

namespace platform::posix {

ExecLauncher::ExecLauncher(FileSystem& files, std::function<void()> release_terminal,
                           std::function<void()> retake_terminal, std::string program_folder)
    : files_(files),
      release_terminal_(std::move(release_terminal)),
      retake_terminal_(std::move(retake_terminal)),
      program_folder_(std::move(program_folder)) {}

std::string ExecLauncher::ProgramFolder() {
  char path[PATH_MAX];
  // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
  // counts as unknown.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return "";
  std::string executable(path, static_cast<std::size_t>(length));
  std::size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return "";
  // "/opt/suite/menu" gives "/opt/suite"; "/menu" gives "/" rather than an empty string, which
  // would mean unknown.
  return slash == 0 ? "/" : executable.substr(0, slash);
}

void ExecLauncher::Start(const std::string& program) {
  // A bare name only: anything with a slash could lead out of the program folder.
  if (program.empty() || program == "." || program == ".." || program.find('/') != std::string::npos) {
    throw Failure(pc::error::kFileNotFound, "program name " + program);
  }
  if (program_folder_.empty()) throw Failure(pc::error::kFileNotFound, program + ": program folder unknown");
  const std::string path = program_folder_ + "/" + program;
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) {
    throw Failure(pc::error::kFileNotFound, path);
  }

  // The started program must inherit neither a file nor the terminal's state.
  files_.CloseAll();
  if (release_terminal_) release_terminal_();
  // exec discards stdio buffers, so unwritten output would be lost.
  std::fflush(nullptr);
  char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  execv(path.c_str(), arguments);
  // execv returns only on failure; errno is saved before the terminal callback can change it.
  int err = errno;
  if (retake_terminal_) retake_terminal_();
  throw Failure(pc::error::kFileNotFound, path + ": " + std::strerror(err));
}

}  // namespace platform::posix
