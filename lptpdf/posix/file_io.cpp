#include "lptpdf/posix/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/posix/descriptor.h"

namespace lptpdf {

void FailWithCause(const std::string& what) {
  // Taken first: building the line may allocate, and an allocation may change errno.
  const int err = errno;
  const std::string line = what + ": " + std::strerror(err);
  if (err == ENOSPC || err == EDQUOT) throw NotNow(line);
  throw std::runtime_error(line);
}

std::string ReadWholeFile(const std::string& path) {
  const platform::posix::Descriptor descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!descriptor.valid()) FailWithCause("cannot read " + path);
  std::string bytes;
  // Room for the whole file at once: grown as it is read, the string would hold the
  // half it had and the double it moves to at the same time, a megabyte for a listing
  // of 999 courses at the peak of the virtual printer's memory.
  struct stat status {};
  if (fstat(descriptor.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(descriptor.get(), buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      FailWithCause("cannot read " + path);
    }
  }
  return bytes;
}

namespace {

std::string FolderOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file written whole without a name, then named: whatever stops the writing, the
// name shows all of it or nothing, and nothing is left behind.
std::optional<bool> WriteUnnamedThenLink(const std::string& path, const std::string& bytes) {
  platform::posix::Descriptor file(open(FolderOfPath(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
  if (!file.valid()) {
    // A file system without unnamed files.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
    FailWithCause("cannot write " + path);
  }
  int err = platform::posix::WriteAll(file.get(), bytes);
  if (err == 0) err = platform::posix::SyncAll(file.get());
  if (err == 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) err = errno;
  }
  file.Close();
  if (err == EEXIST) return false;
  if (err == 0) return true;
  errno = err;
  FailWithCause("cannot write " + path);
}

// Where unnamed files cannot be made: a hidden name of its own beside it, linked to the
// name once whole and then removed.
bool WriteHiddenThenLink(const std::string& path, const std::string& bytes) {
  const auto slash = path.rfind('/');
  std::string hidden = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".lptpdf-XXXXXX";
  platform::posix::Descriptor file(mkstemp(hidden.data()));
  if (!file.valid()) FailWithCause("cannot write " + path);
  int err = platform::posix::WriteAll(file.get(), bytes);
  if (err == 0) err = platform::posix::SyncAll(file.get());
  if (const int closed = file.Close(); err == 0) err = closed;
  if (err == 0 && link(hidden.c_str(), path.c_str()) != 0) err = errno;
  unlink(hidden.c_str());
  if (err == EEXIST) return false;
  if (err == 0) return true;
  errno = err;
  FailWithCause("cannot write " + path);
}

}  // namespace

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  if (const auto written = WriteUnnamedThenLink(path, bytes)) return *written;
  return WriteHiddenThenLink(path, bytes);
}

void ReplaceFile(const std::string& path, const std::string& bytes) {
  // The fresh file's name is always the same, so that one a stopped program left is
  // replaced by the next.
  const std::string fresh = path + ".new";
  if (unlink(fresh.c_str()) != 0 && errno != ENOENT) FailWithCause("cannot write " + fresh);
  if (!WriteNewFile(fresh, bytes)) FailWithCause("cannot write " + fresh);
  if (rename(fresh.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(fresh.c_str());
    errno = err;
    FailWithCause("cannot write " + path);
  }
}

int FolderRefusesFiles(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (descriptor >= 0) {
    close(descriptor);
    return 0;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  std::string probe = folder + "/.lptpdf-XXXXXX";
  const int made = mkstemp(probe.data());
  if (made < 0) return errno;
  close(made);
  unlink(probe.c_str());
  return 0;
}

std::string WriteUnderFreeName(const std::string& stem, const std::string& extension, const std::string& bytes) {
  for (int number = 1;; ++number) {
    std::string path = stem;
    if (number > 1) path += "-" + std::to_string(number);
    path += extension;
    if (WriteNewFile(path, bytes)) return path;
  }
}

}  // namespace lptpdf
