// The course program's start: from the exec of MODC on a pseudo terminal to the last
// byte of its first frame (the main menu), and the most memory it held resident by
// then, its own alone (the high-water mark of its memory since the exec, read while it
// waits at the menu). The club folder holds a settings file and a course file of 999
// courses, the most the index has room for, so the start reads and sorts all of them.

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_on_terminal.h"

namespace {

struct Start {
  double milliseconds = 0;
  std::optional<long> peak_kib;  // none when /proc could not tell it
  bool menu = false;
  int status = -1;
};

std::time_t WallSecond() { return std::time(nullptr); }

// One start, or nothing when a second of the wall clock began while the first frame
// was awaited (its tick could not be told from the frame).
std::optional<Start> StartOnce(const std::string& program, const std::string& folder) {
  test_support::Pty pty;
  std::string output;
  const std::time_t second = WallSecond();
  const auto exec_at = bench::SteadyClock::now();
  const pid_t child = bench::StartOnTerminal(program, pty.slave_name(), folder);
  if (child < 0) return std::nullopt;
  const auto last = bench::ReadBurst(pty.master(), output);
  const bool same_second = WallSecond() == second;
  Start start;
  if (last) start.milliseconds = std::chrono::duration<double, std::milli>(*last - exec_at).count();
  start.menu = output.find("Course Generator") != std::string::npos;
  start.peak_kib = bench::PeakResidentKib(child);
  struct rusage usage {};
  if (auto status = bench::EndWithF2(child, pty.master(), usage)) start.status = *status;
  if (!same_second && start.menu) return std::nullopt;
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : TEEWISE_MODC;
  std::printf("Start-up of %s, on %s\n", program.c_str(), bench::MachineDescription().c_str());
  test_support::TempFolder folder;
  bench::WriteClubSettings(folder.path());
  folder.Write("ITEM.002", bench::CourseFileBytes(bench::Identifiers(999)));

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
    if (!start->peak_kib) {
      std::printf("FAIL  the memory of MODC could not be read from /proc/<pid>/status\n");
      all_ran = false;
      break;
    }
    times.push_back(start->milliseconds);
    peak_kib = std::max(peak_kib, *start->peak_kib);
  }
  if (!all_ran || times.empty()) return 1;
  bool all = true;
  all = bench::Report({"start-up, exec to the first frame written", bench::Median(times), 15, "ms",
                       "median of " + std::to_string(times.size()) + " starts over 999 courses"}) &&
        all;
  all = bench::Report({"peak resident memory", static_cast<double>(peak_kib) / 1024.0, 8, "MiB",
                       "the most of any start, its VmHWM at the main menu"}) &&
        all;
  return all ? 0 : 1;
}
