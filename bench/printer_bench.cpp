// The virtual printer: LPTPDF making a PDF of the course listing of a full room, 999
// courses, from the collected printer file. The command is run as a user runs it, and
// its wall time and peak resident memory are taken from its process.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "tests/support/listing_bytes.h"

extern char** environ;

namespace {

constexpr int kCourses = 999;
constexpr int kRuns = 7;

struct Run {
  double milliseconds = 0;
  double peak_mib = 0;
  bool ok = false;
};

Run Convert(const std::string& input, const std::string& output) {
  std::vector<std::string> arguments{TEEWISE_LPTPDF, input, "-o", output};
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) return run;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

bool Measure(char mode, const char* type, bool with_target) {
  test_support::TempFolder folder;
  folder.Write("LPT1", test_support::ListingBytes(mode, kCourses));
  const std::string input = folder.PathOf("LPT1");
  std::vector<double> times;
  double peak = 0;
  for (int i = 0; i < kRuns; ++i) {
    const Run run = Convert(input, folder.path() + "/listing.pdf");
    if (!run.ok) {
      std::printf("FAIL  LPTPDF did not make the %s listing's PDF\n", type);
      return false;
    }
    times.push_back(run.milliseconds);
    peak = std::max(peak, run.peak_mib);
  }
  const std::string what = std::string("LPTPDF, the ") + type + " listing of 999 courses to PDF";
  const std::string note = "median of " + std::to_string(kRuns) + " runs, " +
                           std::to_string(folder.Read("listing.pdf").size() / 1024) + " KiB of PDF";
  if (!with_target) {
    bench::Inform(what, bench::Median(times), "ms", note);
    bench::Inform(what + ", peak memory", peak, "MiB");
    return true;
  }
  // About three times the figure measured when the target was set, so that a drift shows.
  bool pass = bench::Report({what, bench::Median(times), 400, "ms", note});
  pass = bench::Report({what + ", peak memory", peak, 30, "MiB", "largest ru_maxrss of the runs"}) && pass;
  return pass;
}

}  // namespace

int main() {
  std::printf("Virtual printer benchmark on %s\n", bench::MachineDescription().c_str());
  bool pass = Measure('E', "elite", true);
  pass = Measure('C', "condensed", true) && pass;
  return pass ? 0 : 1;
}
