#include "lptpdf/posix/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/posix/descriptor.h"

namespace lptpdf {

void FailWithCause(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

std::string ReadWholeFile(const std::string& path) {
  const platform::posix::Descriptor descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!descriptor.valid()) FailWithCause("cannot read " + path);
  std::string bytes;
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

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    if (errno == EEXIST) return false;
    FailWithCause("cannot write " + path);
  }
  platform::posix::Descriptor file(descriptor);
  int err = platform::posix::WriteAll(file.get(), bytes);
  if (const int closed = file.Close(); err == 0) err = closed;
  if (err == 0) return true;
  unlink(path.c_str());
  errno = err;
  FailWithCause("cannot write " + path);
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
