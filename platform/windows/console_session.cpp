#include "platform/windows/console_session.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "pc/keyboard.h"
#include "platform/failure.h"
#include "platform/system_clock.h"
#include "platform/windows/console.h"
#include "platform/windows/default_printer.h"
#include "platform/windows/files.h"
#include "platform/windows/launcher.h"
#include "platform/windows/local_time.h"
#include "platform/windows/printer_port.h"

namespace platform::windows {

namespace {

void Report(std::string_view name, const std::string& what) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), what.c_str());
}

int Fatal(Console& console, std::string_view name, const std::string& what) {
  console.Release();
  Report(name, "fatal " + what);
  return 2;
}

}  // namespace

int RunOnConsole(std::string_view name, const ProgramEntry& program, const PageRenderer& pages) {
  SystemClock clock{windows::LocalNow};
  std::optional<Console> console;
  try {
    console.emplace(clock);
  } catch (const ConsoleUnavailable& unavailable) {
    Report(name, std::string(unavailable.what()) + "; start the program in a console window");
    return 1;
  }
  try {
    Win32FileSystem files(".");
    DefaultPrinter spooler(pages);
    Win32PrinterPort printer(spooler, ".");
    ProcessLauncher launcher(
        files, [&console] { console->Release(); }, [&console] { console->Retake(); });
    Platform machine(Services{clock, *console, *console, *console, printer, files, launcher});
    const int code = program(machine);
    if (const int signal_number = console->PendingStop(); signal_number != 0) throw pc::StopRequested{signal_number};
    console->Release();
    return code;
  } catch (const pc::StopRequested&) {
    // The program has unwound from the console's close: the process ends as an
    // unhandled close would have ended it.
    console.reset();
    return static_cast<int>(STATUS_CONTROL_C_EXIT);
  } catch (const StartedProgramEnded& ended) {
    return ended.code;
  } catch (const ConsoleUnavailable& unavailable) {
    return Fatal(*console, name, unavailable.what());
  } catch (const Failure& failure) {
    return Fatal(*console, name, failure.what());
  } catch (const std::exception& failure) {
    return Fatal(*console, name, std::string("error: ") + failure.what());
  } catch (...) {
    return Fatal(*console, name, "error: an unknown failure");
  }
}

}  // namespace platform::windows
