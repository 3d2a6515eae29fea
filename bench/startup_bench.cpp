// The course program's start: from the exec of MODC on a pseudo terminal to the last
// byte of its first frame (the main menu), and the most memory it held resident by
// then, its own alone (the high-water mark of its memory since the exec, read while it
// waits at the menu). The club folder holds a settings file and a course file of 999
// courses, the most the index has room for, so the start reads and sorts all of them.
// Beside it, in turns with it, `less` starts on a text of the same 999 courses in the
// same terminal: a program that draws one screen of a file is what a start should not
// be slower than.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_on_terminal.h"

namespace {

constexpr const char* kLess = "/usr/bin/less";

struct Start {
  double milliseconds = 0;
  std::optional<long> peak_kib;  // none when /proc could not tell it
  bool shown = false;            // the first frame holds what it must
  int status = -1;
};

std::time_t WallSecond() { return std::time(nullptr); }

// One start of MODC, or nothing when a second of the wall clock began while the first
// frame was awaited (its tick could not be told from the frame).
std::optional<Start> StartModc(const std::string& program, const std::string& folder) {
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
  start.shown = output.find("Course Generator") != std::string::npos;
  start.peak_kib = bench::PeakResidentKib(child);
  struct rusage usage {};
  if (auto status = bench::EndWithF2(child, pty.master(), usage)) start.status = *status;
  if (!same_second && start.shown) return std::nullopt;
  return start;
}

// One start of less on the courses' text, ended with q.
Start StartLess(const std::string& folder) {
  test_support::Pty pty;
  std::string output;
  const auto exec_at = bench::SteadyClock::now();
  const pid_t child = bench::StartOnTerminal(kLess, pty.slave_name(), folder, {"COURSES.TXT"});
  Start start;
  if (child < 0) return start;
  const auto last = bench::ReadBurst(pty.master(), output);
  if (last) start.milliseconds = std::chrono::duration<double, std::milli>(*last - exec_at).count();
  start.shown = output.find("PALMETTO DUNES COURSE 0000") != std::string::npos;
  start.peak_kib = bench::PeakResidentKib(child);
  if (write(pty.master(), "q", 1) == 1) {
    const auto give_up = bench::SteadyClock::now() + std::chrono::seconds(10);
    while (bench::SteadyClock::now() < give_up) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        start.status = status;
        return start;
      }
      bench::ReadBurst(pty.master(), output, std::chrono::milliseconds(5));
    }
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return start;
}

// The 999 courses as lines of text, as a listing shows them.
std::string CoursesText() {
  std::string text;
  for (const auto& id : bench::Identifiers(999)) {
    const course::CourseRecord record = bench::BenchCourse(id);
    text += record.CourseId + "  " + record.CourseName + "  " + record.CourseLocation + "  " + record.RecordDate +
            "  68.8  70.1  71.4  72.0  73.3  74.6\n";
  }
  return text;
}

bool Ended(const Start& start) { return WIFEXITED(start.status) && WEXITSTATUS(start.status) == 0; }

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : TEEWISE_MODC;
  std::printf("Start-up of %s beside %s, on %s\n", program.c_str(), kLess, bench::MachineDescription().c_str());
  if (access(kLess, X_OK) != 0) {
    std::printf("FAIL  %s is not installed (make deps installs it)\n", kLess);
    return 1;
  }
  test_support::TempFolder folder;
  bench::WriteClubSettings(folder.path());
  folder.Write("ITEM.002", bench::CourseFileBytes(bench::Identifiers(999)));
  folder.Write("COURSES.TXT", CoursesText());
  // less as a user starts it, without a pre-processor or a history file.
  for (const char* name : {"LESSOPEN", "LESSCLOSE", "LESS", "LESSKEY"}) unsetenv(name);
  setenv("LESSHISTFILE", "-", 1);

  constexpr int kStarts = 21;
  std::vector<double> modc_times;
  std::vector<double> less_times;
  long modc_peak_kib = 0;
  long less_peak_kib = 0;
  for (int tries = 0; static_cast<int>(modc_times.size()) < kStarts && tries < 3 * kStarts; ++tries) {
    const auto start = StartModc(program, folder.path());
    if (!start) continue;
    if (!start->shown || !Ended(*start)) {
      std::printf("FAIL  MODC did not show its main menu and end with F2 (status %d)\n", start->status);
      return 1;
    }
    const Start less = StartLess(folder.path());
    if (!less.shown || !Ended(less)) {
      std::printf("FAIL  less did not show the courses and end with q (status %d)\n", less.status);
      return 1;
    }
    if (!start->peak_kib || !less.peak_kib) {
      std::printf("FAIL  the memory of the programs could not be read from /proc/<pid>/status\n");
      return 1;
    }
    modc_times.push_back(start->milliseconds);
    less_times.push_back(less.milliseconds);
    modc_peak_kib = std::max(modc_peak_kib, *start->peak_kib);
    less_peak_kib = std::max(less_peak_kib, *less.peak_kib);
  }
  if (modc_times.empty()) return 1;
  const double modc = bench::Median(modc_times);
  const double less = bench::Median(less_times);
  const std::string starts = std::to_string(modc_times.size()) + " starts each, in turns";
  bool all = true;
  all = bench::Report({"start-up, MODC over less", modc / less, 1.0, "x",
                       "medians of " + starts + ": MODC over 999 courses, less on their text"}) &&
        all;
  bench::Inform("start-up, MODC exec to the first frame written", modc, "ms", "median of " + starts);
  bench::Inform("start-up, less exec to its first screen written", less, "ms", "median of " + starts);
  all = bench::Report({"peak resident memory of MODC", static_cast<double>(modc_peak_kib) / 1024.0, 4, "MiB",
                       "the most of any start, its VmHWM at the main menu"}) &&
        all;
  bench::Inform("peak resident memory of less", static_cast<double>(less_peak_kib) / 1024.0, "MiB",
                "the most of any start, its VmHWM at its first screen");
  return all ? 0 : 1;
}
