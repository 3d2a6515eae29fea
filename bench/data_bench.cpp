// The data command beside sqlite3: the export of 999 and of 10,000 courses to CSV against
// sqlite3 writing the same table with `.mode csv`, the JSON export of 10,000 against
// `.mode json`, and the start of `MODD --version` against `MODC --version` (its time,
// its peak memory, and the shared libraries it loads). Every run is a process started
// as a shell starts one, its standard output a file in a folder on the disk; the runs of
// the two programs take turns, so that a busy machine slows both alike, and each
// figure is the ratio of their medians.

#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_on_terminal.h"
#include "course/course_file.h"
#include "data/course_table.h"

extern char** environ;

namespace {

struct Run {
  double milliseconds = 0;
  bool ok = false;
};

// The arguments of a command as exec takes them, ended by a null pointer.
std::vector<char*> ArgumentsOf(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const auto& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// A number as ptrace takes it in the place of its data.
void* PtraceData(long value) {
  void* data = nullptr;
  std::memcpy(&data, &value, sizeof data);
  return data;
}

// Runs `command` in `folder` with its standard output into `output`, the environment
// this program has and `extra` besides.
Run RunOnce(const std::vector<std::string>& command, const std::string& folder, const std::string& output,
            const std::vector<std::string>& extra = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = ArgumentsOf(command);
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
  environment.insert(environment.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  Run run;
  pid_t child = 0;
  const auto started = bench::SteadyClock::now();
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return run;
  run.milliseconds = std::chrono::duration<double, std::milli>(bench::SteadyClock::now() - started).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// The most memory `command` held resident, its own alone: the high-water mark of the
// program's memory since its exec, read from /proc while it stands stopped at its exit
// (the rusage of its end would count the benchmark's own pages that the spawn shared).
std::optional<long> PeakKib(const std::vector<std::string>& command, const std::string& folder) {
  std::vector<char*> argv = ArgumentsOf(command);
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || chdir(folder.c_str()) != 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(null, STDERR_FILENO) < 0 ||
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
      _exit(127);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  std::optional<long> peak;
  int status = 0;
  // Stopped at its exec, then at its exit.
  if (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PtraceData(PTRACE_O_TRACEEXIT));
    ptrace(PTRACE_CONT, child, nullptr, nullptr);
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
      if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        std::ifstream file("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(file, line);) {
          if (line.starts_with("VmHWM:")) peak = std::stol(line.substr(6));
        }
      }
      // A signal that stopped it is handed on; the exit's stop has none.
      const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
      ptrace(PTRACE_CONT, child, nullptr, PtraceData(signal));
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return peak;
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The medians of two commands' runs, taken in turns.
struct Pair {
  double ours_ms = 0, peer_ms = 0;
  bool ok = true;
};

Pair Alternate(const std::vector<std::string>& ours, const std::vector<std::string>& peer, const std::string& folder,
               int runs) {
  std::vector<double> our_times, peer_times;
  Pair pair;
  for (int i = 0; i < runs; ++i) {
    for (int which = 0; which < 2; ++which) {
      const bool our_turn = (i + which) % 2 == 0;
      const Run run = RunOnce(our_turn ? ours : peer, folder, folder + (our_turn ? "/ours.out" : "/peer.out"));
      if (!run.ok) {
        std::printf("FAIL  %s did not end well\n", (our_turn ? ours : peer)[0].c_str());
        pair.ok = false;
        return pair;
      }
      (our_turn ? our_times : peer_times).push_back(run.milliseconds);
    }
  }
  pair.ours_ms = bench::Median(our_times);
  pair.peer_ms = bench::Median(peer_times);
  return pair;
}

double Mib(long kib) { return static_cast<double>(kib) / 1024.0; }

std::string SqlText(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// The same courses in a table of sqlite3, its columns those of the export.
bool WriteDatabase(const std::string& folder, const std::vector<course::CourseRecord>& records) {
  std::string script =
      "CREATE TABLE courses(identifier TEXT, name TEXT, location TEXT, date TEXT, mark TEXT, "
      "tees INTEGER, last_correction REAL, red REAL, yel REAL, blu REAL, wht REAL, slv REAL, "
      "gld REAL);\nBEGIN;\n";
  for (const auto& record : records) {
    const auto columns = data::CourseColumns(record);
    script += "INSERT INTO courses VALUES(";
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) script += ",";
      script += i < data::kTeeCount ? SqlText(columns[i]) : columns[i];
    }
    script += ");\n";
  }
  script += "COMMIT;\n";
  std::ofstream(folder + "/courses.sql") << script;
  return std::system(("cd '" + folder + "' && sqlite3 courses.db < courses.sql").c_str()) == 0;
}

bool SetUp(const std::string& folder, int courses) {
  const std::string bytes = bench::CourseFileBytes(bench::Identifiers(courses));
  std::ofstream(folder + "/" + course::kCourseFileName, std::ios::binary) << bytes;
  std::vector<course::CourseRecord> records;
  for (std::size_t at = 0; at < bytes.size(); at += course::kRecordLength) {
    records.push_back(course::DecodeCourseRecord(std::span<const std::uint8_t, course::kRecordLength>(
        reinterpret_cast<const std::uint8_t*>(bytes.data() + at), course::kRecordLength)));
  }
  return WriteDatabase(folder, records);
}

// The shared libraries a program loads, as the dynamic loader lists them.
std::optional<int> Libraries(const std::string& program, const std::string& folder) {
  const Run run = RunOnce({program}, folder, folder + "/libraries.out", {"LD_TRACE_LOADED_OBJECTS=1"});
  if (!run.ok) return std::nullopt;
  std::istringstream lines(ReadAll(folder + "/libraries.out"));
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("=>") != std::string::npos) ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string modd = argc > 1 ? argv[1] : TEEWISE_MODD;
  const std::string modc = argc > 2 ? argv[2] : TEEWISE_MODC;
  std::printf("The data command beside sqlite3, %s, on %s\n", modd.c_str(), bench::MachineDescription().c_str());
  bool all = true;
  constexpr int kRuns = 31;

  for (int courses : {999, 10000}) {
    test_support::TempFolder folder;
    if (!SetUp(folder.path(), courses)) {
      std::printf("FAIL  sqlite3 could not make the table of %d courses\n", courses);
      return 1;
    }
    const std::string count = std::to_string(courses);
    const Pair csv = Alternate({modd, "export"}, {"sqlite3", "courses.db", ".mode csv", "SELECT * FROM courses;"},
                               folder.path(), kRuns);
    if (!csv.ok) return 1;
    char note[160];
    std::snprintf(note, sizeof note, "%.2f ms against %.2f ms, medians of %d", csv.ours_ms, csv.peer_ms, kRuns);
    all &= bench::Report(
        {"MODD export of " + count + " courses over sqlite3 .mode csv", csv.ours_ms / csv.peer_ms, 1.0, "x", note});
    if (courses == 10000) {
      const Pair json =
          Alternate({modd, "export", "--json"}, {"sqlite3", "courses.db", ".mode json", "SELECT * FROM courses;"},
                    folder.path(), kRuns);
      if (!json.ok) return 1;
      std::snprintf(note, sizeof note, "%.2f ms against %.2f ms, medians of %d", json.ours_ms, json.peer_ms, kRuns);
      all &= bench::Report(
          {"MODD export --json of 10000 courses over sqlite3 .mode json", json.ours_ms / json.peer_ms, 2.0, "x", note});
      const auto ours = PeakKib({modd, "export", "--json"}, folder.path());
      const auto peer = PeakKib({"sqlite3", "courses.db", ".mode json", "SELECT * FROM courses;"}, folder.path());
      if (!ours || !peer) {
        std::printf("FAIL  the memory of the JSON exports could not be read from /proc/<pid>/status\n");
        return 1;
      }
      bench::Inform("MODD export --json of 10000 courses, peak resident memory", Mib(*ours), "MiB");
      bench::Inform("sqlite3 .mode json of the same, peak resident memory", Mib(*peer), "MiB");
    }
  }

  test_support::TempFolder folder;
  const Pair version = Alternate({modd, "--version"}, {modc, "--version"}, folder.path(), kRuns);
  if (!version.ok) return 1;
  char note[160];
  std::snprintf(note, sizeof note, "%.2f ms against %.2f ms, medians of %d", version.ours_ms, version.peer_ms, kRuns);
  all &= bench::Report({"MODD --version over MODC --version, time", version.ours_ms / version.peer_ms, 1.1, "x", note});
  const auto modd_kib = PeakKib({modd, "--version"}, folder.path());
  const auto modc_kib = PeakKib({modc, "--version"}, folder.path());
  if (!modd_kib || !modc_kib) {
    std::printf("FAIL  the memory of --version could not be read from /proc/<pid>/status\n");
    return 1;
  }
  std::snprintf(note, sizeof note, "%.2f MiB against %.2f MiB", Mib(*modd_kib), Mib(*modc_kib));
  all &= bench::Report({"MODD --version over MODC --version, peak resident memory",
                        static_cast<double>(*modd_kib) / static_cast<double>(*modc_kib), 1.0, "x", note});
  const auto modd_libraries = Libraries(modd, folder.path());
  const auto modc_libraries = Libraries(modc, folder.path());
  if (!modd_libraries || !modc_libraries) {
    std::printf("FAIL  the dynamic loader did not list the libraries\n");
    return 1;
  }
  all &= bench::Report({"MODD's shared libraries, MODC's " + std::to_string(*modc_libraries), double(*modd_libraries),
                        double(*modc_libraries), "", ""});
  return all ? 0 : 1;
}
