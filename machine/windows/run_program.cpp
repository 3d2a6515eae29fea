#include "platform/run_program.h"

#include "platform/windows/console_session.h"
#include "printer/gdi/gdi_pages.h"

namespace platform {

// A listing for Windows' default printer is drawn with GDI by the printer's own pages.
int RunProgram(std::string_view name, const ProgramEntry& program) {
  return windows::RunOnConsole(name, program, printer::PrintPages);
}

}  // namespace platform
