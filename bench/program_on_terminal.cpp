/*
 * Forks a program onto the slave side of a pseudo terminal, then types and reads at the master
 * side, with a ten-second limit on each read loop. Output is appended to the caller's string, so a
 * caller can note its size before a key and search only what follows. The child belongs to the
 * caller until EndWithF2 reaps it.
 */
#include "bench/program_on_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>

namespace bench {

namespace {
constexpr auto kGiveUp = std::chrono::seconds(10);

// Appends what the master side has within `wait_ms`; false when nothing came or the
// other side is gone.
bool ReadSome(int master, std::string& output, int wait_ms) {
  struct pollfd ready {
    master, POLLIN, 0
  };
  // A negative timeout would make poll wait without end, so it is held to at least 1 ms.
  if (poll(&ready, 1, std::max(wait_ms, 1)) != 1) return false;
  char buffer[65536];
  const ssize_t got = read(master, buffer, sizeof buffer);
  if (got <= 0) return false;
  output.append(buffer, static_cast<std::size_t>(got));
  return true;
}
}  // namespace

pid_t StartOnTerminal(const std::string& program, const std::string& slave_name, const std::string& folder,
                      const std::vector<std::string>& arguments) {
  // Made before the fork: the child only execs.
  const std::string name = program.substr(program.rfind('/') + 1);
  std::vector<char*> argv{const_cast<char*>(name.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  // Only a session leader without a terminal can take one with TIOCSCTTY, so this comes first.
  setsid();
  const int device = open(slave_name.c_str(), O_RDWR);
  if (device < 0 || ioctl(device, TIOCSCTTY, 0) != 0) _exit(126);
  dup2(device, 0);
  dup2(device, 1);
  dup2(device, 2);
  if (device > 2) close(device);
  if (chdir(folder.c_str()) != 0) _exit(126);
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  // Curses programs may take these over the terminal's real size.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  execv(program.c_str(), argv.data());
  _exit(127);
}

std::optional<SteadyClock::time_point> ReadBurst(int master, std::string& output, std::chrono::milliseconds quiet) {
  std::optional<SteadyClock::time_point> last;
  const auto give_up = SteadyClock::now() + kGiveUp;
  for (;;) {
    const auto now = SteadyClock::now();
    if (now > give_up) return last;
    // What is left of the quiet time: with the last byte at 100 ms, quiet 50 and now 120, it waits
    // 30 ms more. Each new read starts the count again.
    const int wait_ms =
        last ? static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(*last + quiet - now).count())
             : 100;
    if (last && wait_ms <= 0) return last;
    if (ReadSome(master, output, wait_ms)) last = SteadyClock::now();
  }
}

std::optional<SteadyClock::time_point> ReadUntil(int master, std::string& output, std::string_view text,
                                                 std::size_t from) {
  const auto give_up = SteadyClock::now() + kGiveUp;
  // The search covers everything after from on each pass, so text split between two reads is still
  // found.
  while (output.find(text, from) == std::string::npos) {
    if (SteadyClock::now() > give_up) return std::nullopt;
    ReadSome(master, output, 100);
  }
  return SteadyClock::now();
}

std::optional<long> PeakResidentKib(pid_t child) {
  std::ifstream status("/proc/" + std::to_string(child) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return std::nullopt;
}

std::optional<int> EndWithF2(pid_t child, int master, struct rusage& usage) {
  std::string ignored;
  const char f2[] = "\x1bOQ";
  if (write(master, f2, sizeof f2 - 1) >= 0) {
    ReadBurst(master, ignored);
    if (write(master, "x", 1) >= 0) {
      const auto give_up = SteadyClock::now() + kGiveUp;
      // Output is drained between the checks, since a child blocked on a full terminal buffer
      // could not exit.
      while (SteadyClock::now() < give_up) {
        int status = 0;
        if (wait4(child, &status, WNOHANG, &usage) == child) return status;
        ReadBurst(master, ignored);
      }
    }
  }
  // Reaped after the kill so that no zombie stays; usage is not filled on this path.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return std::nullopt;
}

}  // namespace bench
