#include "platform/terminal/terminal_session.h"

#include <unistd.h>

#include <optional>

#include "platform/posix/files.h"
#include "platform/posix/launcher.h"
#include "platform/posix/local_time.h"
#include "platform/posix/printer_port.h"
#include "platform/session.h"
#include "platform/system_clock.h"
#include "platform/terminal/emergency_reset.h"
#include "platform/terminal/terminal.h"

namespace platform::terminal {

namespace {

// The terminal's side of the run's end: a stop ends the process by its signal.
class TerminalSession : public Session {
 public:
  explicit TerminalSession(std::optional<Terminal>& terminal) : terminal_(terminal) {}
  int PendingStop() override { return PendingStopSignal(); }
  void Release() override { terminal_->Release(); }
  int EndByStop(int signal_number) override {
    // The program has unwound: the terminal goes back as it was, and the process ends
    // by the signal it was sent.
    terminal_.reset();
    EndBySignal(signal_number);
  }

 private:
  std::optional<Terminal>& terminal_;
};

}  // namespace

int RunOnTerminal(std::string_view name, const ProgramEntry& program) {
  if (!isatty(STDIN_FILENO)) {
    Report(name, "standard input is not a terminal; start the program in a terminal window");
    return 1;
  }
  SystemClock clock{posix::LocalNow};
  std::optional<Terminal> terminal;
  try {
    terminal.emplace(clock);
  } catch (const TerminalUnavailable& unavailable) {
    Report(name, unavailable.what());
    return 1;
  }
  TerminalSession session(terminal);
  return RunSession(name, session, [&] {
    posix::PosixFileSystem files(".");
    posix::LptPrinterPort printer(clock, ".");
    posix::ExecLauncher launcher(
        files, [&terminal] { terminal->Release(); }, [&terminal] { terminal->Retake(); });
    Platform machine(Services{clock, *terminal, *terminal, *terminal, printer, files, launcher});
    return program(machine);
  });
}

}  // namespace platform::terminal
