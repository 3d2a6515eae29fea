#pragma once
// Giving the terminal back when the program ends where no destructor runs: on a
// termination signal, a crash signal, or std::terminate. The reset then writes bytes
// prepared beforehand and sets the terminal modes saved before the terminal was taken,
// which is all that is safe inside a signal handler.

#include <csignal>
#include <iterator>
#include <string>
#include <string_view>

namespace platform::terminal {

// A terminfo string without its padding marks ("$<5>"), which only a terminal library
// can honour.
std::string WithoutPadding(std::string_view capability);

// The signals a reset answers; SIGTERM, SIGHUP and SIGINT are only noted (below).
inline constexpr int kResetSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS};

// While it lives, the process resets the terminal on SIGQUIT, SIGSEGV, SIGABRT and
// SIGBUS (then dies of the signal as it would have) and from std::terminate, and
// ignores SIGPIPE. SIGTERM, SIGHUP and SIGINT are only noted (PendingStopSignal), so
// that the program unwinds from its next look at the keyboard, taking back what it
// had under way, before it ends by the signal; a second one before that resets the
// terminal and ends the process at once. A stop from job control (SIGTSTP) is noted
// too (TakeSuspendRequest), for the terminal to act on outside the handler. Only one
// may live at a time.
class EmergencyReset {
 public:
  // Saves the modes of the terminal on `input_fd` as they are now, before the
  // terminal library changes them; the reset bytes go to `output_fd`.
  EmergencyReset(int input_fd, int output_fd);
  ~EmergencyReset();
  EmergencyReset(const EmergencyReset&) = delete;
  EmergencyReset& operator=(const EmergencyReset&) = delete;

  // From now on a reset writes `bytes` (leave the alternate screen, show the cursor,
  // plain attributes) and restores the saved modes.
  void Arm(std::string_view bytes);
  // The terminal is given back already; a reset does nothing.
  void Disarm();

  // Before another program is started in place of this one, which must not inherit an
  // ignored SIGPIPE; and back when it could not be started.
  void LeaveSignalsToNextProgram();
  void TakeSignalsBack();

 private:
  struct sigaction previous_[std::size(kResetSignals)]{};  // the actions before, a signal each
  struct sigaction previous_pipe_ {};
  struct sigaction previous_suspend_ {};
};

// Resets the terminal now if armed, and disarms. Async-signal-safe.
void ResetTerminalNow();

// The termination signal noted and not acted on yet, or 0. Async-signal-safe.
int PendingStopSignal();

// Whether a stop from job control came since the last call; clears it.
// Async-signal-safe.
bool TakeSuspendRequest();

// Stops the process as SIGTSTP unhandled would, and comes back when it is continued,
// noting the next stop again.
void StopAsJobControlAsks();

// Ends the process by `signal_number`, as the signal would have ended it unhandled.
[[noreturn]] void EndBySignal(int signal_number);

}  // namespace platform::terminal
