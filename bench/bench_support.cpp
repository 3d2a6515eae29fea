/*
 * Supplies benchmarks with their input, their measurements and their printed results. The input is
 * a run of numbered course records and a club settings file. A program under measurement runs as a
 * traced child process, which yields its time, its peak memory and whether it succeeded. Results
 * are printed a line at a time, either judged against a limit or merely for information.
 */
#include "bench/bench_support.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/posix/files.h"
#include "settings/settings.h"
#include "tools/sample_club/club_settings.h"

extern char** environ;

namespace bench {

// Four digits are the least, not the most: 0 gives 0000, and 10000 would give five.
std::vector<std::string> Identifiers(int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "%04d", i);
    ids.emplace_back(id);
  }
  return ids;
}

course::CourseRecord BenchCourse(const std::string& id, bool marked) {
  course::CourseRecord record;
  course::LSet(record.CourseId, course::kIdWidth, id);
  course::LSet(record.RecordDate, course::kDateWidth, "12-22-2026");
  course::LSet(record.CourseName, course::kNameWidth, "PALMETTO DUNES COURSE " + id);
  course::LSet(record.CourseLocation, course::kLocationWidth, "HILTON HEAD ISLAND, SC");
  record.DeleteMark = marked ? "*" : " ";
  // Goes with the number of ratings below; change both together.
  record.TeeCount = 6;
  record.Ratings = {68.8f, 70.1f, 71.4f, 72.0f, 73.3f, 74.6f};
  return record;
}

std::string CourseFileBytes(const std::vector<std::string>& ids, int mark_every) {
  std::string bytes;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Marks the first record and each mark_every-th after it: with 3 and seven ids, records 0, 3
    // and 6. Zero or less marks none, and testing that first also avoids a division by zero.
    const bool marked = mark_every > 0 && i % static_cast<std::size_t>(mark_every) == 0;
    const auto record = course::EncodeCourseRecord(BenchCourse(ids[i], marked));
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

void WriteClubSettings(const std::string& folder) {
  platform::posix::PosixFileSystem files(folder);
  settings::WriteSettingsFile(files, sample_club::DefaultClubSettings());
}

bool Report(const Figure& figure) {
  // A value equal to its limit passes.
  const bool pass = figure.value <= figure.limit;
  std::printf("%s  %-58s %10.3f %-6s (at most %g %s)%s%s\n", pass ? "PASS" : "FAIL", figure.name.c_str(), figure.value,
              figure.unit.c_str(), figure.limit, figure.unit.c_str(), figure.note.empty() ? "" : "  ",
              figure.note.c_str());
  // Flushed at once, so that the line comes before the output of a program started later on the
  // same stdout.
  std::fflush(stdout);
  return pass;
}

void Inform(const std::string& name, double value, const std::string& unit, const std::string& note) {
  std::printf("info  %-58s %10.3f %-6s%s%s\n", name.c_str(), value, unit.c_str(), note.empty() ? "" : "  ",
              note.c_str());
  std::fflush(stdout);
}

// Takes a copy, so that sorting leaves the caller's order alone. An even count gives the mean of
// the middle two: 4, 1, 3, 2 gives 2.5. No values give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string MachineDescription() {
  std::string model = "unknown processor";
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  struct utsname system {};
  uname(&system);
  return model + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " processors, " + system.sysname + " " +
         system.release;
}

namespace {

// A number as ptrace takes it in the place of its data.
void* PtraceData(long value) { return reinterpret_cast<void*>(value); }  // NOLINT(performance-no-int-to-ptr)

// The program's own high-water mark of memory since its exec (VmHWM), in KiB.
long OwnPeakKib(pid_t child) {
  std::ifstream file("/proc/" + std::to_string(child) + "/status");
  for (std::string line; std::getline(file, line);) {
    // stol skips the blanks before the number and stops at the unit after it.
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

// The child stops at its exec and at its exit under ptrace, where its own peak is read
// from /proc: the rusage of its end would count the benchmark's pages that the fork
// shared with it before the exec (the benchmark's own size, whatever the program).
CommandRun RunCommand(std::vector<std::string> arguments, const std::vector<std::string>& extra,
                      const std::string& output) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The extra entries come first, since a lookup that takes the first match then finds them before
  // an inherited entry of the same name.
  std::vector<std::string> environment(extra);
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  // Pointers are taken only once the list is complete, because adding an entry could move the
  // strings they point to.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  CommandRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    const int error = open("/dev/null", O_WRONLY);
    // With no output file named, the child keeps the benchmark's stdout; its stderr is discarded
    // in either case.
    const int out = output.empty() ? 1 : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (error < 0 || out < 0 || dup2(out, 1) < 0 || dup2(error, 2) < 0 ||
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
      // Leaves without exit(), which would flush the benchmark's buffered output a second time
      // from the child.
      _exit(127);
    }
    // Looks up no PATH, so the first argument has to be the program's path.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  long peak_kib = 0;
  // The first stop is the exec. A child that failed before it has exited with 127 instead, skips
  // this block and is reported as not ok with a peak of 0.
  if (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
    // Can only be set while the child is stopped, so it precedes the first continue; without it
    // there would be no stop at the exit to read the peak from.
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PtraceData(PTRACE_O_TRACEEXIT));
    ptrace(PTRACE_CONT, child, nullptr, nullptr);
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
      // The kernel reports this stop as a SIGTRAP with the event's number in the byte above it.
      if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) peak_kib = OwnPeakKib(child);
      // A signal that stopped it is handed on; the exit's stop has none.
      const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
      ptrace(PTRACE_CONT, child, nullptr, PtraceData(signal));
    }
  }
  // Includes the fork, the exec and the handling of the stops, not the program's own run alone.
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.peak_mib = static_cast<double>(peak_kib) / 1024.0;
  // The loop ends with the child's final status here; death by a signal counts as a failure, like
  // an exit code other than 0.
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace bench
