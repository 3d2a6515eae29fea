// The course program's start: from the exec of MODC on a pseudo terminal to the last
// byte of its first frame (the main menu), and the most memory it held resident. The
// club folder holds a settings file and a course file of 999 courses, the most the
// index has room for, so the start reads and sorts all of them.

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Output stops for this long once the first frame is written: the next output is
// the clock's tick, at the next whole second.
constexpr auto kQuiet = std::chrono::milliseconds(50);
constexpr auto kGiveUp = std::chrono::seconds(10);

struct Start {
  double milliseconds = 0;
  long peak_kib = 0;
  bool menu = false;
  int status = -1;
};

std::time_t WallSecond() { return std::time(nullptr); }

// Reads what the program writes until it has written something and then kept quiet;
// gives the time of the last byte.
std::optional<Clock::time_point> ReadBurst(int master, std::string& output) {
  std::optional<Clock::time_point> last;
  const auto give_up = Clock::now() + kGiveUp;
  for (;;) {
    const auto now = Clock::now();
    if (now > give_up) return last;
    int wait_ms =
        last ? static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(*last + kQuiet - now).count())
             : 100;
    if (last && wait_ms <= 0) return last;
    struct pollfd ready {
      master, POLLIN, 0
    };
    if (poll(&ready, 1, std::max(wait_ms, 1)) == 1) {
      char buffer[65536];
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) return last;
      output.append(buffer, static_cast<std::size_t>(got));
      last = Clock::now();
    }
  }
}

[[noreturn]] void ExecOnTerminal(const std::string& program, const char* terminal, const std::string& folder) {
  setsid();
  const int device = open(terminal, O_RDWR);
  if (device < 0 || ioctl(device, TIOCSCTTY, 0) != 0) _exit(126);
  dup2(device, 0);
  dup2(device, 1);
  dup2(device, 2);
  if (device > 2) close(device);
  if (chdir(folder.c_str()) != 0) _exit(126);
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LINES");
  unsetenv("COLUMNS");
  execl(program.c_str(), "MODC", static_cast<char*>(nullptr));
  _exit(127);
}

// Ends the program as a user does, with F2 and a key on the shut-down screen, and
// collects its exit status and resource use.
void EndProgram(pid_t child, int master, Start& start) {
  std::string ignored;
  const char f2[] = "\x1bOQ";
  if (write(master, f2, sizeof f2 - 1) < 0) return;
  ReadBurst(master, ignored);
  if (write(master, "x", 1) < 0) return;
  const auto give_up = Clock::now() + kGiveUp;
  struct rusage usage {};
  while (Clock::now() < give_up) {
    int status = 0;
    const pid_t ended = wait4(child, &status, WNOHANG, &usage);
    if (ended == child) {
      start.status = status;
      start.peak_kib = usage.ru_maxrss;
      return;
    }
    ReadBurst(master, ignored);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// One start, or nothing when a second of the wall clock began while the first frame
// was awaited (its tick could not be told from the frame).
std::optional<Start> StartOnce(const std::string& program, const std::string& folder) {
  bench::Pty pty;
  std::string output;
  const std::time_t second = WallSecond();
  const auto exec_at = Clock::now();
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) ExecOnTerminal(program, pty.slave_name(), folder);
  const auto last = ReadBurst(pty.master(), output);
  const bool same_second = WallSecond() == second;
  Start start;
  if (last) start.milliseconds = std::chrono::duration<double, std::milli>(*last - exec_at).count();
  start.menu = output.find("Course Generator") != std::string::npos;
  EndProgram(child, pty.master(), start);
  if (!same_second && start.menu) return std::nullopt;
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : TEEWISE_MODC;
  std::printf("Start-up of %s, on %s\n", program.c_str(), bench::MachineDescription().c_str());
  bench::Folder folder;
  bench::WriteClubSettings(folder.path());
  bench::WriteFile(folder.path() + "/ITEM.002", bench::CourseFileBytes(bench::Identifiers(999)));

  constexpr int kStarts = 21;
  std::vector<double> times;
  long peak_kib = 0;
  bool all_ran = true;
  for (int tries = 0; static_cast<int>(times.size()) < kStarts && tries < 3 * kStarts; ++tries) {
    const auto start = StartOnce(program, folder.path());
    if (!start) continue;
    if (!start->menu || !WIFEXITED(start->status) || WEXITSTATUS(start->status) != 0) {
      std::printf("FAIL  MODC did not show its main menu and end with F2 (status %d)\n", start->status);
      all_ran = false;
      break;
    }
    times.push_back(start->milliseconds);
    peak_kib = std::max(peak_kib, start->peak_kib);
  }
  if (!all_ran || times.empty()) return 1;
  bool all = true;
  all = bench::Report({"start-up, exec to the first frame written", bench::Median(times), 15, "ms",
                       "median of " + std::to_string(times.size()) + " starts over 999 courses"}) &&
        all;
  all = bench::Report({"peak resident memory", static_cast<double>(peak_kib) / 1024.0, 8, "MiB",
                       "the most of any start, from its rusage"}) &&
        all;
  return all ? 0 : 1;
}
