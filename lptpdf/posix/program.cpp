/*
 * Runs another program to its end and gathers what it printed, without a shell in between.
 * RunProgram joins the child's output and errors in one pipe, reads it dry, then collects the exit
 * status. FindOnPath tells beforehand whether a program is there, and FirstLine cuts the output
 * down to a line fit for an error message.
 */
#include "lptpdf/posix/program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "lptpdf/posix/file_io.h"

extern char** environ;

namespace lptpdf {

// `arguments` must hold at least the program's name. A program that cannot be started throws; one
// that starts and fails only leaves `succeeded` false.
Finished RunProgram(const std::vector<std::string>& arguments) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) FailWithCause("cannot make a pipe for " + arguments[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made as 1 and 2 do not inherit O_CLOEXEC, so they stay open in the child while the
  // pipe's own ends close.
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // The printer ignores SIGPIPE for its log; the program gets it back.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Group 0 gives the child a process group of its own, so a Ctrl-C at the terminal meant for the
  // printer does not reach it.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // As long as this process held the writing end too, the read below would never see the end of
  // the output.
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    // posix_spawnp returns its error instead of setting errno, where FailWithCause looks for it.
    errno = spawned;
    FailWithCause("cannot start " + arguments[0]);
  }
  Finished finished;
  char buffer[4096];
  // Read to the end before waitpid: a child that fills the pipe would otherwise block on writing
  // while this process waits for it to exit.
  for (;;) {
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got > 0) finished.output.append(buffer, static_cast<std::size_t>(got));
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A program ended by a signal has no exit status and counts as failed.
  finished.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return finished;
}

std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = folders.find(':', start);
    std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty entry in PATH, as in "/bin::/usr/bin", stands for the current folder.
    if (folder.empty()) folder = ".";
    const std::string& candidate = folder.append("/").append(name);
    struct stat status {};
    // Folders often have the execute right too, so only a regular file counts.
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (end == std::string::npos) return std::nullopt;
    start = end + 1;
  }
}

std::string FirstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? "no reason given" : line;
}

}  // namespace lptpdf
