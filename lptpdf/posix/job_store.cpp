/*
 * Keeps print jobs on disk from their first byte until they are removed, so that a stopped server
 * finds them again. Append opens a .part file under the number next_ and adds to it; Complete
 * renames it to .job and moves the number on, while Discard deletes it. LeftOver lists what an
 * earlier run left and must come before the first Append, as it alone moves next_ past the numbers
 * in use. The lock taken in the constructor is held until the destructor ends.
 */
#include "lptpdf/posix/job_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

#include "lptpdf/posix/file_io.h"
#include "lptpdf/posix/local_time.h"

namespace lptpdf {
namespace {

// The folder of `path` with its slash, as the path names it: nothing for a bare name.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The number of a spool file's name ("000012.job" is 12, whole); none for another name.
struct SpoolName {
  int number = 0;
  bool whole = false;
};
std::optional<SpoolName> ParseSpoolName(const std::string& name) {
  const auto dot = name.find('.');
  // Both tests together ask for exactly six digits before the first dot, so std::stoi below can
  // neither fail nor overflow. "lock" and other names are no spool names.
  if (dot != 6 || name.find_first_not_of("0123456789") != 6) return std::nullopt;
  const std::string extension = name.substr(dot);
  if (extension != ".job" && extension != ".part") return std::nullopt;
  return SpoolName{std::stoi(name.substr(0, 6)), extension == ".job"};
}

}  // namespace

PosixJobStore::PosixJobStore(const std::string& pipe_path)
    : club_folder_(FolderOf(pipe_path)), folder_(pipe_path + ".spool") {
  if (mkdir(folder_.c_str(), 0750) != 0 && errno != EEXIST) FailWithCause("cannot make the spool " + folder_);
  struct stat status {};
  // lstat does not follow a symbolic link, so a link in the folder's place is refused even when it
  // leads to a folder.
  if (lstat(folder_.c_str(), &status) != 0) FailWithCause("cannot look at the spool " + folder_);
  if (!S_ISDIR(status.st_mode)) throw std::runtime_error(folder_ + " is no folder: it is left as it is");
  const std::string lock = folder_ + "/lock";
  lock_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0640);
  if (lock_ < 0) FailWithCause("cannot open " + lock);
  // LOCK_NB makes a second server fail at once instead of waiting. The kernel drops the lock when
  // its holder ends, however it ends, so a lock file left behind blocks nobody.
  if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    // Saved before close, which may change errno. The close is needed here because the destructor
    // does not run when the constructor throws.
    const int err = errno;
    close(lock_);
    lock_ = -1;
    if (held) throw std::runtime_error(pipe_path + " is served already: another LPTPDF --serve reads it");
    errno = err;
    FailWithCause("cannot lock " + lock);
  }
}

PosixJobStore::~PosixJobStore() {
  // The unfinished .part is closed but not deleted: the next LeftOver reports it as not whole.
  if (part_ >= 0) close(part_);
  if (lock_ < 0) return;
  // A spool left empty goes, its lock last, so that the club folder keeps only what waits.
  if (DIR* folder = opendir(folder_.c_str())) {
    bool empty = true;
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != ".." && name != "lock") empty = false;
    }
    closedir(folder);
    if (empty && unlink((folder_ + "/lock").c_str()) == 0) rmdir(folder_.c_str());
  }
  close(lock_);
}

std::string PosixJobStore::PathOf(int number, const char* extension) const {
  char name[32];
  std::snprintf(name, sizeof name, "/%06d%s", number, extension);
  return folder_ + name;
}

std::vector<JobStore::Left> PosixJobStore::LeftOver() {
  DIR* folder = opendir(folder_.c_str());
  if (folder == nullptr) FailWithCause("cannot read the spool " + folder_);
  std::vector<std::pair<int, bool>> found;
  while (const dirent* entry = readdir(folder)) {
    if (const auto name = ParseSpoolName(entry->d_name)) found.emplace_back(name->number, name->whole);
  }
  closedir(folder);
  // The order readdir gives is arbitrary; sorted by number, the jobs come back in the order they
  // were spooled.
  std::sort(found.begin(), found.end());
  std::vector<Left> left;
  for (const auto& [number, whole] : found) {
    left.push_back({PathOf(number, whole ? ".job" : ".part"), whole});
    // With 000003.job and 000007.part found, the next job becomes 8. Starting again at 1 could let
    // Complete rename a new job over one still waiting.
    next_ = std::max(next_, number + 1);
  }
  return left;
}

void PosixJobStore::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  if (part_ < 0) {
    const std::string path = PathOf(next_, ".part");
    // Opened only once there are bytes, so an empty read leaves no file. O_EXCL refuses a number
    // whose .part is there already.
    part_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0640);
    if (part_ < 0) FailWithCause("cannot spool the job " + path);
  }
  while (!bytes.empty()) {
    const ssize_t wrote = write(part_, bytes.data(), bytes.size());
    if (wrote > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
    } else if (wrote == 0 || errno != EINTR) {
      if (wrote == 0) errno = EIO;
      FailWithCause("cannot spool the job " + PathOf(next_, ".part"));
    }
  }
}

// Needs an Append with bytes before it: without one there is no .part to rename, and it throws.
std::string PosixJobStore::Complete() {
  const std::string part = PathOf(next_, ".part");
  std::string job = PathOf(next_, ".job");
  if (part_ >= 0 && close(part_) != 0) {
    part_ = -1;
    FailWithCause("cannot spool the job " + part);
  }
  part_ = -1;
  // The rename is one step, so a .job name never shows a job still being written.
  if (rename(part.c_str(), job.c_str()) != 0) FailWithCause("cannot spool the job " + job);
  ++next_;
  return job;
}

void PosixJobStore::Discard() {
  if (part_ < 0) return;
  close(part_);
  part_ = -1;
  unlink(PathOf(next_, ".part").c_str());
}

std::string PosixJobStore::Bytes(const std::string& job) { return ReadWholeFile(job); }

void PosixJobStore::Remove(const std::string& job) {
  if (unlink(job.c_str()) != 0 && errno != ENOENT) FailWithCause("cannot remove " + job + " from the spool");
}

std::string PosixJobStore::Keep(const std::string& job, const std::string& pdf) {
  struct stat status {};
  // The time of the job's last write, which the rename leaves alone, so a job printed late still
  // bears the time it came in. One from 22:46 on 2026-12-23 becomes LISTING-2026-12-23-2246.pdf,
  // and a second from that minute gets "-2".
  const std::time_t read_at = stat(job.c_str(), &status) == 0 ? status.st_mtime : std::time(nullptr);
  return WriteUnderFreeName(club_folder_ + "LISTING-" + LocalTime("%Y-%m-%d-%H%M", read_at), ".pdf", pdf);
}

}  // namespace lptpdf
