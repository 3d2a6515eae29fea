#pragma once
// How a program's run on a real screen ends, the same on every machine: with its own
// exit code; 2, told on one line of standard error after the screen is given back, when
// a failure escapes it; as the machine ends a stopped program (by the signal, or as a
// closed console ends it); or with the exit code of the program of the suite that it
// started and waited for.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// The screen and keyboard of a run, as its end needs them.
class Session {
 public:
  virtual ~Session() = default;
  // The stop noted and not acted on yet (a signal's number), or 0.
  virtual int PendingStop() = 0;
  // Gives the screen back as it was before the program took it.
  virtual void Release() = 0;
  // Once the program has unwound from a stop: gives the screen back and ends as the
  // stop `signal_number` ends a program on this machine, or says the exit code.
  virtual int EndByStop(int signal_number) = 0;
};

// The screen went away under the program (a console closed): told as it is, where any
// other failure is told as an error.
class ScreenLost : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Says `what` on standard error after the program's name.
void Report(std::string_view name, const std::string& what);

// Runs `program`, which builds the services over `session` and runs the program on
// them, and gives the process exit code.
int RunSession(std::string_view name, Session& session, const std::function<int()>& program);

}  // namespace platform
