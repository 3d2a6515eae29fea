/*
 * Takes the console, then runs the program under RunSession with the Windows services built around
 * that console. The optional holding the console is shared by the session and the launcher's
 * callbacks, and it outlives both.
 */
#include "platform/windows/console_session.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/session.h"
#include "platform/system_clock.h"
#include "platform/windows/console.h"
#include "platform/windows/default_printer.h"
#include "platform/windows/files.h"
#include "platform/windows/launcher.h"
#include "platform/windows/local_time.h"
#include "platform/windows/printer_port.h"

namespace platform::windows {

namespace {

// The console's side of the run's end: a program that unwound from the console's close
// ends as an unhandled close would have ended it.
class ConsoleSession : public Session {
 public:
  explicit ConsoleSession(std::optional<Console>& console) : console_(console) {}
  int PendingStop() override { return console_->PendingStop(); }
  void Release() override { console_->Release(); }
  int EndByStop(int /*signal_number*/) override {
    // Destroys the console before the exit code is returned. PendingStop and Release dereference
    // the optional, so neither may be called after this.
    console_.reset();
    return static_cast<int>(STATUS_CONTROL_C_EXIT);
  }

 private:
  // Refers to the optional rather than the Console in it, so that EndByStop can empty it.
  std::optional<Console>& console_;
};

}  // namespace

int RunOnConsole(std::string_view name, const ProgramEntry& program, const PageRenderer& pages) {
  SystemClock clock{windows::LocalNow};
  std::optional<Console> console;
  try {
    console.emplace(clock);
  } catch (const ConsoleUnavailable& unavailable) {
    // No session exists yet, so this failure is reported here and ends with exit code 1.
    Report(name, std::string(unavailable.what()) + "; start the program in a console window");
    return 1;
  }
  ConsoleSession session(console);
  return RunSession(name, session, [&] {
    // Built inside the callback, the services are destroyed when the program returns or throws,
    // while the console still exists.
    Win32FileSystem files(".");
    DefaultPrinter spooler(pages);
    Win32PrinterPort printer(spooler, ".");
    ProcessLauncher launcher(
        files, [&console] { console->Release(); }, [&console] { console->Retake(); });
    Platform machine(Services{clock, *console, *console, *console, printer, files, launcher});
    return program(machine);
  });
}

}  // namespace platform::windows
