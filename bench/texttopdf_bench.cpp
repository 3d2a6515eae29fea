// LPTPDF beside CUPS's own text filter, texttopdf, on the same listing of a full room,
// 999 courses: LPTPDF makes its PDF from the printer's bytes, texttopdf from the
// listing's text (the codes taken out) at the same pitch, embedding its monospaced face
// as LPTPDF does (CHARSET=utf-8). Each runs as a command, its wall time and peak resident
// memory taken from its process; LPTPDF passes when it is no slower and no heavier.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "course/listing_lines.h"
#include "tests/support/listing_bytes.h"

extern char** environ;

namespace {

constexpr int kCourses = 999;
constexpr int kRuns = 7;
constexpr const char* kTextToPdf = "/usr/lib/cups/filter/texttopdf";

struct Run {
  double milliseconds = 0;
  double peak_mib = 0;
  bool ok = false;
};

// `arguments` run with `extra` added to the environment, standard output into `output`.
Run Measured(std::vector<std::string> arguments, const std::vector<std::string>& extra, const std::string& output) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment(extra);
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

struct Figures {
  double milliseconds = 0;
  double peak_mib = 0;
  std::size_t bytes = 0;
};

// The median time and the largest peak of kRuns runs; none when a run failed.
bool Measure(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
             const test_support::TempFolder& folder, const std::string& output, Figures& figures) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const Run run = Measured(arguments, extra, folder.PathOf(output));
    if (!run.ok) return false;
    times.push_back(run.milliseconds);
    figures.peak_mib = std::max(figures.peak_mib, run.peak_mib);
  }
  figures.milliseconds = bench::Median(times);
  figures.bytes = folder.Read(output).size();
  return true;
}

// The listing's text as a text printer is given it: its lines without the type codes.
std::string TextOfListing(char mode) {
  std::string bytes = test_support::ListingBytes(mode, kCourses).substr(course::ModeCodes(mode).size());
  bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
  return bytes;
}

bool Compare(char mode, const char* type, const char* cpi) {
  test_support::TempFolder folder;
  folder.Write("LPT1", test_support::ListingBytes(mode, kCourses));
  folder.Write("listing.txt", TextOfListing(mode));
  Figures lptpdf;
  Figures texttopdf;
  if (!Measure({TEEWISE_LPTPDF, folder.PathOf("LPT1"), "--paper", "letter", "--fit", "-o", "-"}, {}, folder,
               "lptpdf.pdf", lptpdf)) {
    std::printf("FAIL  LPTPDF did not make the %s listing's PDF\n", type);
    return false;
  }
  const std::string options = std::string("media=Letter cpi=") + cpi + " lpi=6";
  if (!Measure({kTextToPdf, "1", "bench", "listing", "1", options, folder.PathOf("listing.txt")},
               {"CHARSET=utf-8", "CONTENT_TYPE=text/plain"}, folder, "texttopdf.pdf", texttopdf)) {
    std::printf("FAIL  texttopdf did not make the %s listing's PDF\n", type);
    return false;
  }
  const std::string what = std::string("LPTPDF beside texttopdf, the ") + type + " listing of 999 courses";
  const auto kib = [](std::size_t bytes) { return std::to_string(bytes / 1024) + " KiB"; };
  bench::Inform(std::string("texttopdf, the ") + type + " listing of 999 courses", texttopdf.milliseconds, "ms",
                kib(texttopdf.bytes) + " of PDF, " + std::to_string(static_cast<int>(texttopdf.peak_mib)) + " MiB");
  bool pass = bench::Report({what, lptpdf.milliseconds, texttopdf.milliseconds, "ms",
                             "median of " + std::to_string(kRuns) + " runs each, " + kib(lptpdf.bytes) + " of PDF"});
  pass = bench::Report({what + ", peak memory", lptpdf.peak_mib, texttopdf.peak_mib, "MiB",
                        "largest ru_maxrss of the runs, against texttopdf's"}) &&
         pass;
  return pass;
}

}  // namespace

int main() {
  std::printf("LPTPDF beside texttopdf on %s\n", bench::MachineDescription().c_str());
  if (access(kTextToPdf, X_OK) != 0) {
    std::printf("FAIL  %s is not installed (package cups-filters)\n", kTextToPdf);
    return 1;
  }
  bool pass = Compare('E', "elite", "12");
  pass = Compare('C', "condensed", "17") && pass;
  return pass ? 0 : 1;
}
