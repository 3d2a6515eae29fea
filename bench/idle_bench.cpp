// The course program waiting at its main menu in a real terminal (tmux, in a server of
// its own) for ten seconds with its clock running: the processor time it takes over the
// wall time, counted in nanoseconds by the scheduler, and then, for ten seconds more,
// its system calls, counted by strace. A program that polls the keyboard in a loop
// would take a whole processor here; ours sleeps until a key or the next second of its
// clock, and then writes the cells that changed: one wait and one write a second.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kIdle = std::chrono::seconds(10);

// Runs a command and gives its standard output; the exit status goes to `status`.
std::string Capture(const std::vector<std::string>& command, int* status = nullptr) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[1], 1);
    // tmux says on stderr that its server went when the program in it has ended.
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) dup2(nowhere, 2);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const auto& part : command) arguments.push_back(const_cast<char*>(part.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  close(pipe_ends[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(got));
  close(pipe_ends[0]);
  int ended = 0;
  waitpid(child, &ended, 0);
  if (status) *status = ended;
  return output;
}

// A tmux server of our own, ended with everything in it when this goes.
class Tmux {
 public:
  Tmux() : socket_("teewise-bench-" + std::to_string(getpid())) {}
  ~Tmux() { Run({"kill-server"}); }
  std::string Run(std::vector<std::string> arguments, int* status = nullptr) const {
    arguments.insert(arguments.begin(), {"tmux", "-u", "-L", socket_, "-f", "/dev/null"});
    return Capture(arguments, status);
  }
  std::string Screen() const { return Run({"capture-pane", "-p", "-t", "idle"}); }
  std::string Row(int row) const {
    std::istringstream lines(Screen());
    std::string line;
    for (int r = 1; r <= row && std::getline(lines, line); ++r) {
    }
    return line;
  }

 private:
  std::string socket_;
};

struct CpuTime {
  double schedstat_seconds = 0;  // time on a processor of /proc/<pid>/schedstat, in nanoseconds
  double stat_seconds = 0;       // utime + stime of /proc/<pid>/stat, in ticks of 10 ms
};

std::optional<CpuTime> CpuTimeOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;  // the whole of it is one line
  std::getline(stat, text);
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 2));
  std::vector<std::string> parts;
  for (std::string part; fields >> part;) parts.push_back(part);
  // After the name: state is field 3, utime field 14, stime field 15.
  if (parts.size() < 13) return std::nullopt;
  CpuTime time;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  time.stat_seconds = (std::stod(parts[11]) + std::stod(parts[12])) / ticks;
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = 0;
  if (!(schedstat >> nanoseconds)) return std::nullopt;
  time.schedstat_seconds = nanoseconds / 1e9;
  return time;
}

std::string CommandOf(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

bool WaitFor(const Tmux& tmux, const std::string& text) {
  const auto give_up = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < give_up) {
    if (tmux.Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The system calls of `pid` over `seconds`, by name, from strace's count; nothing when
// strace could not watch it.
std::optional<std::map<std::string, long>> SystemCallsOf(pid_t pid, int seconds, const std::string& folder) {
  const std::string counts = folder + "/system-calls";
  Capture(
      {"timeout", "-s", "INT", std::to_string(seconds), "strace", "-c", "-q", "-o", counts, "-p", std::to_string(pid)});
  std::ifstream table(counts);
  if (!table) return std::nullopt;
  std::map<std::string, long> calls;
  // % time, seconds, usecs/call, calls, [errors,] the call's name; under a ruler.
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::vector<std::string> parts;
    for (std::string part; fields >> part;) parts.push_back(part);
    if (parts.size() < 5 || parts.back() == "total" || parts.back() == "syscall") continue;
    if (parts[0].find_first_not_of("0123456789.") != std::string::npos) continue;
    calls[parts.back()] = std::stol(parts[3]);
  }
  return calls;
}

int Fail(const Tmux& tmux, const std::string& why) {
  std::printf("FAIL  %s\n--- the screen:\n%s", why.c_str(), tmux.Screen().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : TEEWISE_MODC;
  std::printf("Idle at the main menu of %s, on %s\n", program.c_str(), bench::MachineDescription().c_str());
  test_support::TempFolder folder;
  bench::WriteClubSettings(folder.path());
  folder.Write("ITEM.002", bench::CourseFileBytes(bench::Identifiers(52)));
  setenv("LC_ALL", "C.UTF-8", 1);

  Tmux tmux;
  int status = 0;
  std::vector<std::string> start = {"start-server", ";", "set", "-g", "escape-time", "0", ";"};
  start.insert(start.end(), {"set", "-g", "default-terminal", "tmux-256color", ";"});
  start.insert(start.end(), {"new-session", "-d", "-s", "idle", "-x", "80", "-y", "25", "-c", folder.path()});
  start.push_back("exec '" + program + "'");
  tmux.Run(start, &status);
  if (status != 0) return Fail(tmux, "tmux could not start MODC");
  if (!WaitFor(tmux, "M A I N   M E N U")) return Fail(tmux, "MODC did not show its main menu");
  const pid_t pid = static_cast<pid_t>(std::stol(tmux.Run({"display", "-p", "-t", "idle", "#{pane_pid}"})));
  if (CommandOf(pid) != "MODC") return Fail(tmux, "the pane's process is not MODC");

  // Settled at the menu: the first frame and its start are not part of the idle cost.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string clock_before = tmux.Row(2);
  const auto before = CpuTimeOf(pid);
  const auto wall_before = Clock::now();
  std::this_thread::sleep_for(kIdle);
  const auto after = CpuTimeOf(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - wall_before).count();
  const std::string clock_after = tmux.Row(2);
  if (!before || !after) return Fail(tmux, "MODC ended while it should have waited, or /proc holds no schedstat");
  if (clock_before == clock_after) return Fail(tmux, "the clock did not run: " + clock_after);

  // The figure is judged on the scheduler's nanoseconds: utime and stime tick in
  // hundredths of a second and read 0 for anything under one tick in ten seconds.
  const double share = (after->schedstat_seconds - before->schedstat_seconds) / wall * 100;
  const double ticks = (after->stat_seconds - before->stat_seconds) / wall * 100;
  const std::string over = " over " + std::to_string(std::lround(wall)) + " s in tmux";
  bool pass = bench::Report({"idle at the main menu, share of one processor", share, 0.01, "%",
                             "time on a processor from /proc/<pid>/schedstat" + over});
  bench::Inform("idle at the main menu, utime+stime", ticks, "%", "from /proc/<pid>/stat, in ticks of 10 ms" + over);

  constexpr int kCounted = 10;
  const auto calls = SystemCallsOf(pid, kCounted, folder.path());
  if (!calls || calls->empty()) return Fail(tmux, "strace could not count the system calls of MODC");
  double waits = 0;
  double writes = 0;
  double others = 0;
  std::string other_names;
  for (const auto& [name, count] : *calls) {
    const double per_second = static_cast<double>(count) / kCounted;
    if (name == "poll" || name == "ppoll" || name == "select" || name == "pselect6") {
      waits += per_second;
    } else if (name == "write" || name == "writev") {
      writes += per_second;
    } else if (name != "restart_syscall") {  // the wait strace broke into as it came
      others += per_second;
      other_names += " " + name;
    }
  }
  const std::string counted = "counted by strace -c over " + std::to_string(kCounted) + " s";
  pass = bench::Report({"idle at the main menu, waits a second", waits, 1.0, "", counted}) && pass;
  pass = bench::Report({"idle at the main menu, writes a second", writes, 1.0, "", counted}) && pass;
  pass = bench::Report({"idle at the main menu, other system calls a second", others, 0.0, "",
                        counted + (other_names.empty() ? "" : ":" + other_names)}) &&
         pass;
  tmux.Run({"send-keys", "-t", "idle", "F2"});
  WaitFor(tmux, "WARNING");
  tmux.Run({"send-keys", "-t", "idle", "x"});
  return pass ? 0 : 1;
}
