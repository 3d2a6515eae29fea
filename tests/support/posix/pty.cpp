/*
 * Opens a pseudo terminal pair and plays the user's side of it through the master: it sends keys,
 * sets the size, collects output and hangs up. Output finds the end of what was written by sending
 * a marker through the slave after it, so no test has to guess how long to wait. Failed calls in
 * the class raise std::runtime_error through Check.
 */
#include "tests/support/posix/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace test_support {

namespace {

// The text must not occur in a program's own output, as Output would stop there.
constexpr std::string_view kMarker = "<<end of output>>";
// Only a broken test waits this long: output and input arrive at once.
constexpr int kSafetyMs = 10000;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

}  // namespace

Pty::Pty(int rows, int columns) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  Check(master_ >= 0, "posix_openpt");
  Check(grantpt(master_) == 0 && unlockpt(master_) == 0, "grantpt");
  slave_name_ = ptsname(master_);
  // O_NOCTTY keeps the pair from becoming the test process's controlling terminal.
  slave_ = open(slave_name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  Check(slave_ >= 0, "opening the pty");
  Resize(rows, columns);
}

Pty::~Pty() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

void Pty::Resize(int rows, int columns) {
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  Check(ioctl(master_, TIOCSWINSZ, &size) == 0, "TIOCSWINSZ");
}

void Pty::Send(std::string_view bytes) {
  Check(write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "writing to the pty");
}

std::string Pty::Output() {
  Check(write(slave_, kMarker.data(), kMarker.size()) == static_cast<ssize_t>(kMarker.size()), "writing the marker");
  std::string output;
  while (true) {
    // The whole text gathered so far is searched, so a marker split over two reads is still found.
    auto at = output.find(kMarker);
    if (at != std::string::npos) return output.substr(0, at);
    struct pollfd ready {
      master_, POLLIN, 0
    };
    Check(poll(&ready, 1, kSafetyMs) == 1, "waiting for the terminal's output");
    char buffer[4096];
    ssize_t got = read(master_, buffer, sizeof buffer);
    Check(got > 0, "reading the terminal's output");
    output.append(buffer, static_cast<std::size_t>(got));
  }
}

std::string ReadToEnd(int master) {
  std::string output;
  while (true) {
    struct pollfd ready {
      master, POLLIN, 0
    };
    // Ten seconds of silence also end the reading, with whatever has come by then.
    if (poll(&ready, 1, kSafetyMs) != 1) return output;
    char buffer[4096];
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return output;  // EIO once the other side has closed
    output.append(buffer, static_cast<std::size_t>(got));
  }
}

void Pty::HangUp() {
  if (master_ >= 0) close(master_);
  // The destructor and a second HangUp skip -1; closing the old number again could hit a
  // descriptor opened since.
  master_ = -1;
}

}  // namespace test_support
