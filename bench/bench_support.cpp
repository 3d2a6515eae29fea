#include "bench/bench_support.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/posix_files.h"
#include "startup/settings/settings.h"
#include "tests/support/club_settings.h"

namespace bench {

Folder::Folder(const std::string& base) {
  const std::filesystem::path root =
      base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  std::string pattern = (root / "teewise-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp in " + root.string());
  path_ = pattern;
}

Folder::~Folder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string MemoryBackedBase() {
  struct stat status {};
  if (stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return "";
}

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
  record.TeeCount = 6;
  record.Ratings = {68.8f, 70.1f, 71.4f, 72.0f, 73.3f, 74.6f};
  return record;
}

std::string CourseFileBytes(const std::vector<std::string>& ids, int mark_every) {
  std::string bytes;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const bool marked = mark_every > 0 && i % static_cast<std::size_t>(mark_every) == 0;
    const auto record = course::EncodeCourseRecord(BenchCourse(ids[i], marked));
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteClubSettings(const std::string& folder) {
  platform::PosixFileSystem files(folder);
  settings::WriteSettingsFile(files, test_support::DefaultClubSettings());
}

bool Report(const Figure& figure) {
  const bool pass = figure.value <= figure.limit;
  std::printf("%s  %-58s %10.3f %-6s (at most %g %s)%s%s\n", pass ? "PASS" : "FAIL", figure.name.c_str(), figure.value,
              figure.unit.c_str(), figure.limit, figure.unit.c_str(), figure.note.empty() ? "" : "  ",
              figure.note.c_str());
  std::fflush(stdout);
  return pass;
}

void Inform(const std::string& name, double value, const std::string& unit, const std::string& note) {
  std::printf("info  %-58s %10.3f %-6s%s%s\n", name.c_str(), value, unit.c_str(), note.empty() ? "" : "  ",
              note.c_str());
  std::fflush(stdout);
}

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
constexpr std::string_view kMarker = "<<teewise bench: end of output>>";
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed");
}
}  // namespace

Pty::Pty() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  Check(master_ >= 0, "posix_openpt");
  Check(grantpt(master_) == 0 && unlockpt(master_) == 0, "grantpt");
  name_ = ptsname(master_);
  slave_ = open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  Check(slave_ >= 0, "opening the pty");
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  Check(ioctl(master_, TIOCSWINSZ, &size) == 0, "TIOCSWINSZ");
}

Pty::~Pty() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

std::string Pty::Output() {
  Check(write(slave_, kMarker.data(), kMarker.size()) == static_cast<ssize_t>(kMarker.size()), "writing the marker");
  std::string output;
  for (;;) {
    const auto at = output.find(kMarker);
    if (at != std::string::npos) return output.substr(0, at);
    struct pollfd ready {
      master_, POLLIN, 0
    };
    Check(poll(&ready, 1, 10000) == 1, "waiting for the terminal's output");
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    Check(got > 0, "reading the terminal's output");
    output.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace bench
