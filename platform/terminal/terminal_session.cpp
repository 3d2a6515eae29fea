#include "platform/terminal/terminal_session.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/posix/files.h"
#include "platform/posix/launcher.h"
#include "platform/posix/local_time.h"
#include "platform/posix/printer_port.h"
#include "platform/system_clock.h"
#include "platform/terminal/emergency_reset.h"
#include "platform/terminal/terminal.h"

namespace platform::terminal {

namespace {

void Report(std::string_view name, const std::string& what) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), what.c_str());
}

int Fatal(Terminal& terminal, std::string_view name, const std::string& what) {
  terminal.Release();
  Report(name, "fatal " + what);
  return 2;
}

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
  try {
    posix::PosixFileSystem files(".");
    posix::LptPrinterPort printer(clock, ".");
    posix::ExecLauncher launcher(
        files, [&terminal] { terminal->Release(); }, [&terminal] { terminal->Retake(); });
    Platform machine(Services{clock, *terminal, *terminal, *terminal, printer, files, launcher});
    const int code = program(machine);
    if (const int signal_number = PendingStopSignal(); signal_number != 0) throw pc::StopRequested{signal_number};
    terminal->Release();
    return code;
  } catch (const pc::StopRequested& stop) {
    // The program has unwound: the terminal goes back as it was, and the process ends
    // by the signal it was sent.
    terminal.reset();
    EndBySignal(stop.signal_number);
  } catch (const Failure& failure) {
    return Fatal(*terminal, name, failure.what());
  } catch (const std::exception& failure) {
    return Fatal(*terminal, name, std::string("error: ") + failure.what());
  } catch (...) {
    return Fatal(*terminal, name, "error: an unknown failure");
  }
}

}  // namespace platform::terminal
