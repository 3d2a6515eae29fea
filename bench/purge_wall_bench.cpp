// The purge as a user meets it: MODC on a pseudo terminal with the real clock, over 999
// courses with 500 marked, whose 1,500 pauses of a second would take 25 minutes. One
// key is pressed once the purge has begun; the figure is the wall time from that key to
// the closing note on the terminal. The key stays in the type-ahead buffer and ends
// every later pause, so the purge then costs its work and its drawing only.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_on_terminal.h"
#include "course/course_record.h"

namespace {

constexpr int kCourses = 999;
constexpr int kRuns = 5;

// The screens the purge is driven through, each awaited before the next key.
struct Step {
  const char* key;
  const char* shown;
};
constexpr Step kToThePurge[] = {{"", "Course Generator"}, {"c", "M G R"}, {"d", "W A R N I N G"}, {"d", "D A T A"}};

// The seconds from the key to the closing note, or nothing when the purge did not come
// there or did not leave the course file it should.
std::optional<double> PurgeOnce(const std::string& program) {
  test_support::TempFolder folder;
  bench::WriteClubSettings(folder.path());
  // Every second course marked, from the first: 500 of 999.
  folder.Write("ITEM.002", bench::CourseFileBytes(bench::Identifiers(kCourses), 2));
  test_support::Pty pty;
  const pid_t child = bench::StartOnTerminal(program, pty.slave_name(), folder.path());
  if (child < 0) return std::nullopt;
  std::string output;
  bool reached = true;
  for (const Step& step : kToThePurge) {
    const std::size_t from = output.size();
    if (*step.key != '\0' && write(pty.master(), step.key, 1) != 1) reached = false;
    if (!reached || !bench::ReadUntil(pty.master(), output, step.shown, from)) reached = false;
  }
  std::optional<double> seconds;
  if (reached) {
    const std::size_t from = output.size();
    const auto pressed = bench::SteadyClock::now();
    if (write(pty.master(), "x", 1) == 1) {
      const auto indexed = bench::ReadUntil(pty.master(), output, "sorted and indexed", from);
      const auto noted = indexed ? bench::ReadUntil(pty.master(), output, "continue.", from) : std::nullopt;
      if (noted) seconds = std::chrono::duration<double>(*noted - pressed).count();
    }
  }
  // The note takes a key of its own; the main menu follows.
  const std::size_t from = output.size();
  if (seconds &&
      (write(pty.master(), "x", 1) != 1 || !bench::ReadUntil(pty.master(), output, "Course Generator", from))) {
    seconds.reset();
  }
  struct rusage usage {};
  const auto status = bench::EndWithF2(child, pty.master(), usage);
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  const auto kept = folder.Read("ITEM.002").size() / course::kRecordLength;
  const auto archived = folder.Read("ITEM.990").size() / course::kRecordLength;
  if (kept != kCourses / 2 || archived != kCourses / 2 + 1) return std::nullopt;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : TEEWISE_MODC;
  std::printf("The purge in wall time, %s, on %s\n", program.c_str(), bench::MachineDescription().c_str());
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto seconds = PurgeOnce(program);
    if (!seconds) {
      std::printf("FAIL  the purge of %d courses did not come to its closing note and leave the files it should\n",
                  kCourses);
      return 1;
    }
    times.push_back(*seconds);
  }
  // About three times the figure measured when the target was set, so that a drift shows.
  const bool pass =
      bench::Report({"Purge of 999 courses, 500 marked, after one key press", bench::Median(times), 0.15, "s",
                     "median of " + std::to_string(kRuns) + " runs of MODC on a pseudo terminal, wall time"});
  return pass ? 0 : 1;
}
