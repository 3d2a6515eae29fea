// The listing of a full room, 999 courses, as the course program prints it: MODC on a
// pseudo terminal, from the key that chooses the type to the main menu again, two
// listings in a row into a plain LPT1 and then two into LPTPDF --serve in front of a
// print queue that takes three seconds a job, side by side, run after run. The second
// listing of a pair is read while the first is printed as a PDF and queued. The
// virtual printer passes when MODC's time with it is at most 1.5 times its time to the
// plain file, for the first listing and for the second: it takes the pipe's bytes as
// fast as they come.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_on_terminal.h"

extern char** environ;

namespace {

constexpr int kCourses = 999;
constexpr int kRuns = 5;
constexpr double kMostRatio = 1.5;

// A print queue that takes its time: lp waits three seconds, and lpstat knows it.
void WriteSlowQueue(const test_support::TempFolder& folder) {
  mkdir(folder.PathOf("bin").c_str(), 0755);
  folder.Write("bin/lp", "#!/bin/sh\nsleep 3\n");
  folder.Write("bin/lpstat", "#!/bin/sh\necho 'system default destination: OFFICE'\n");
  chmod(folder.PathOf("bin/lp").c_str(), 0755);
  chmod(folder.PathOf("bin/lpstat").c_str(), 0755);
}

bool IsPipe(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// LPTPDF serving the club's LPT1 to the slow queue, its log in the folder; its process
// id once the pipe stands, or -1.
pid_t StartServer(const std::string& lptpdf, const test_support::TempFolder& folder) {
  std::vector<std::string> arguments{lptpdf, "--serve", "--quiet", "1", folder.PathOf("LPT1")};
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string(*entry).rfind("PATH=", 0) != 0) environment.emplace_back(*entry);
  }
  const char* path = std::getenv("PATH");
  environment.push_back("PATH=" + folder.PathOf("bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, folder.PathOf("log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t server = 0;
  const int spawned = posix_spawn(&server, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  const auto give_up = bench::SteadyClock::now() + std::chrono::seconds(10);
  while (!IsPipe(folder.PathOf("LPT1"))) {
    if (bench::SteadyClock::now() > give_up || waitpid(server, nullptr, WNOHANG) != 0) return -1;
    const timespec rest{0, 2000000};
    nanosleep(&rest, nullptr);
  }
  return server;
}

// Stops the server as Ctrl+C does; whether it handed every job over and ended well.
bool StopServer(pid_t server) {
  kill(server, SIGINT);
  int status = 0;
  return waitpid(server, &status, 0) == server && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// MODC at its main menu on a pseudo terminal in a club folder of 999 courses.
struct Office {
  test_support::TempFolder folder;
  test_support::Pty pty;
  std::string output;
  pid_t modc = -1;

  Office() {
    bench::WriteClubSettings(folder.path());
    folder.Write("ITEM.002", bench::CourseFileBytes(bench::Identifiers(kCourses)));
    WriteSlowQueue(folder);
    modc = bench::StartOnTerminal(TEEWISE_MODC, pty.slave_name(), folder.path());
  }
  ~Office() {
    struct rusage usage {};
    if (modc > 0) bench::EndWithF2(modc, pty.master(), usage);
  }
  Office(const Office&) = delete;
  Office& operator=(const Office&) = delete;

  bool Type(const char* key, const char* shown) {
    const std::size_t from = output.size();
    if (*key != '\0' && write(pty.master(), key, 1) != 1) return false;
    return bench::ReadUntil(pty.master(), output, shown, from).has_value();
  }

  // The seconds from the elite key to the main menu after the listing.
  std::optional<double> PrintListing() {
    if (!Type("c", "M G R") || !Type("p", "Press <E>")) return std::nullopt;
    const auto pressed = bench::SteadyClock::now();
    const std::size_t from = output.size();
    if (write(pty.master(), "e", 1) != 1) return std::nullopt;
    const auto shown = bench::ReadUntil(pty.master(), output, "Course Generator", from);
    if (!shown) return std::nullopt;
    return std::chrono::duration<double>(*shown - pressed).count();
  }
};

struct Pair {
  double first = 0;
  double second = 0;
};

// Two listings in a row; nothing when one did not come to the main menu, or the file
// does not hold both.
std::optional<Pair> ListingPair(Office& office, const std::string& lptpdf) {
  const bool served = !lptpdf.empty();
  unlink(office.folder.PathOf("LPT1").c_str());
  const pid_t server = served ? StartServer(lptpdf, office.folder) : 0;
  if (server < 0) return std::nullopt;
  const auto first = office.PrintListing();
  const auto second = first ? office.PrintListing() : std::nullopt;
  if (served && !StopServer(server)) return std::nullopt;
  if (!second) return std::nullopt;
  if (!served) {
    const std::string listed = office.folder.Read("LPT1");
    const std::string last = "PALMETTO DUNES COURSE 0998";
    const auto at = listed.find(last);
    if (at == std::string::npos || listed.find(last, at + 1) == std::string::npos) return std::nullopt;
  }
  return Pair{*first, *second};
}

// The median in milliseconds of the first or of the second listings.
double MedianMs(const std::vector<Pair>& pairs, double Pair::*listing) {
  std::vector<double> times;
  times.reserve(pairs.size());
  for (const Pair& pair : pairs) times.push_back(pair.*listing * 1000);
  return bench::Median(times);
}

}  // namespace

// The LPTPDF to measure may be given, another build of it to compare.
int main(int argc, char** argv) {
  const std::string lptpdf = argc > 1 ? argv[1] : TEEWISE_LPTPDF;
  std::printf("Listing benchmark, %s, on %s\n", lptpdf.c_str(), bench::MachineDescription().c_str());
  Office office;
  if (office.modc < 0 || !office.Type("", "Course Generator")) {
    std::printf("FAIL  MODC did not come to its main menu\n");
    return 1;
  }
  std::vector<Pair> plain, served;
  for (int run = 0; run < kRuns; ++run) {
    const auto to_file = ListingPair(office, "");
    const auto to_server = ListingPair(office, lptpdf);
    if (!to_file || !to_server) {
      std::printf("FAIL  the listing of %d courses did not come through (run %d)\n", kCourses, run + 1);
      std::printf("%s", office.folder.Read("log").c_str());
      return 1;
    }
    plain.push_back(*to_file);
    served.push_back(*to_server);
  }
  const std::string note = "median of " + std::to_string(kRuns) + " runs, from the key to the main menu";
  const double plain_first = MedianMs(plain, &Pair::first), plain_second = MedianMs(plain, &Pair::second);
  const double served_first = MedianMs(served, &Pair::first), served_second = MedianMs(served, &Pair::second);
  bench::Inform("MODC, listing of 999 courses into a plain LPT1", plain_first, "ms", note);
  bench::Inform("MODC, the next listing into the plain LPT1", plain_second, "ms", note);
  bench::Inform("MODC, listing of 999 courses into LPTPDF --serve", served_first, "ms", note);
  bench::Inform("MODC, the next, while LPTPDF prints the first", served_second, "ms", note);
  bool pass = bench::Report({"MODC's first listing served, against the plain file", served_first / plain_first,
                             kMostRatio, "x", "side by side, a queue of 3 s a job"});
  pass = bench::Report({"MODC's second listing served, against the plain file", served_second / plain_second,
                        kMostRatio, "x", "side by side, a queue of 3 s a job"}) &&
         pass;
  const std::string log = office.folder.Read("log");
  std::size_t jobs = 0;
  for (std::size_t at = log.find("152 pages, sent"); at != std::string::npos;
       at = log.find("152 pages, sent", at + 1)) {
    ++jobs;
  }
  if (jobs != std::size_t{2} * kRuns) {
    std::printf("FAIL  the queue was handed %zu listings of 152 pages, not %d\n%s", jobs, 2 * kRuns, log.c_str());
    return 1;
  }
  return pass ? 0 : 1;
}
