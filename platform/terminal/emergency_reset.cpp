#include "platform/terminal/emergency_reset.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace platform::terminal {

namespace {

// The signals that ask the program to end, rather than tell of a crash: the program
// ends by them only once it has unwound.
bool IsStopSignal(int signal_number) {
  return signal_number == SIGTERM || signal_number == SIGHUP || signal_number == SIGINT;
}

// A signal handler reaches no object, so what it needs lives here, set up before it
// can run: the saved modes, the reset bytes and whether the terminal is still taken.
struct ResetData {
  int input_fd = -1;
  int output_fd = -1;
  struct termios modes {};
  bool have_modes = false;
  char bytes[512] = {};
  std::size_t length = 0;
};
ResetData g_reset;
volatile std::sig_atomic_t g_armed = 0;
volatile std::sig_atomic_t g_stop_signal = 0;
volatile std::sig_atomic_t g_suspend_asked = 0;
bool g_installed = false;
// std::terminate's own handler, which reports the exception; it runs after the reset.
std::terminate_handler g_previous_terminate = nullptr;

extern "C" void ResetAndDie(int signal_number) {
  ResetTerminalNow();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Only notes the signal: files are the program's business, at its next step boundary.
// A program asked twice may be stuck where it never looks at the keyboard, so the
// second time ends it at once.
extern "C" void NoteStop(int signal_number) {
  if (g_stop_signal != 0) {
    ResetAndDie(signal_number);
    return;
  }
  g_stop_signal = signal_number;
}

// A stop asked by job control (SIGTSTP) is taken at the next look at the keyboard,
// where the terminal can be given back and taken again outside the handler.
extern "C" void NoteSuspend(int) { g_suspend_asked = 1; }

// Without SA_RESTART, so that the noted signal ends the terminal's input wait.
struct sigaction NotingSuspend() {
  struct sigaction action {};
  action.sa_handler = NoteSuspend;
  sigemptyset(&action.sa_mask);
  return action;
}

void ResetAndTerminate() {
  ResetTerminalNow();
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

}  // namespace

std::string WithoutPadding(std::string_view capability) {
  std::string plain;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
      auto close = capability.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    plain.push_back(capability[i]);
  }
  return plain;
}

int PendingStopSignal() { return g_stop_signal; }

bool TakeSuspendRequest() {
  const bool asked = g_suspend_asked != 0;
  g_suspend_asked = 0;
  return asked;
}

void StopAsJobControlAsks() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // Stops here until continued; a process no shell controls is not stopped at all.
  std::raise(SIGTSTP);
  const struct sigaction noting = NotingSuspend();
  sigaction(SIGTSTP, &noting, nullptr);
  g_suspend_asked = 0;
}

void EndBySignal(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal_number);
  _exit(128 + signal_number);  // a signal that does not end a process by default
}

void ResetTerminalNow() {
  if (!g_armed) return;
  g_armed = 0;
  const char* next = g_reset.bytes;
  std::size_t left = g_reset.length;
  while (left > 0) {
    ssize_t written = write(g_reset.output_fd, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  if (g_reset.have_modes) tcsetattr(g_reset.input_fd, TCSANOW, &g_reset.modes);
}

namespace {
// The signals a user or a shell may have chosen to ignore for the program.
bool IsTerminalSignal(int signal_number) {
  return signal_number == SIGHUP || signal_number == SIGINT || signal_number == SIGQUIT;
}
}  // namespace

EmergencyReset::EmergencyReset(int input_fd, int output_fd) {
  if (g_installed) throw std::logic_error("the terminal is open already");
  g_installed = true;
  g_armed = 0;
  g_stop_signal = 0;
  g_suspend_asked = 0;
  g_reset.input_fd = input_fd;
  g_reset.output_fd = output_fd;
  g_reset.have_modes = tcgetattr(input_fd, &g_reset.modes) == 0;
  g_reset.length = 0;

  for (std::size_t i = 0; i < std::size(kResetSignals); ++i) {
    sigaction(kResetSignals[i], nullptr, &previous_[i]);
    // A hang-up, interrupt or quit that the program was started to ignore (nohup, a
    // shell's background job) stays ignored, as every program leaves it.
    if (previous_[i].sa_handler == SIG_IGN && IsTerminalSignal(kResetSignals[i])) continue;
    // Without SA_RESTART, so that a noted signal ends the terminal's input wait.
    struct sigaction action {};
    action.sa_handler = IsStopSignal(kResetSignals[i]) ? NoteStop : ResetAndDie;
    sigemptyset(&action.sa_mask);
    sigaction(kResetSignals[i], &action, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous_pipe_);
  // Taken before the terminal library looks, which then leaves the stop to us: its own
  // handler would otherwise be switched off and on around every screen update. A stop
  // the program was started to ignore stays ignored.
  sigaction(SIGTSTP, nullptr, &previous_suspend_);
  if (previous_suspend_.sa_handler != SIG_IGN) {
    const struct sigaction noting = NotingSuspend();
    sigaction(SIGTSTP, &noting, nullptr);
  }
  g_previous_terminate = std::set_terminate(ResetAndTerminate);
}

EmergencyReset::~EmergencyReset() {
  g_armed = 0;
  std::set_terminate(g_previous_terminate);
  g_previous_terminate = nullptr;
  for (std::size_t i = 0; i < std::size(kResetSignals); ++i) sigaction(kResetSignals[i], &previous_[i], nullptr);
  sigaction(SIGPIPE, &previous_pipe_, nullptr);
  sigaction(SIGTSTP, &previous_suspend_, nullptr);
  g_suspend_asked = 0;
  g_installed = false;
}

void EmergencyReset::Arm(std::string_view bytes) {
  g_armed = 0;
  const std::size_t length = std::min(bytes.size(), sizeof g_reset.bytes);
  std::memcpy(g_reset.bytes, bytes.data(), length);
  g_reset.length = length;
  g_armed = 1;
}

void EmergencyReset::Disarm() { g_armed = 0; }

void EmergencyReset::LeaveSignalsToNextProgram() { sigaction(SIGPIPE, &previous_pipe_, nullptr); }

void EmergencyReset::TakeSignalsBack() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace platform::terminal
