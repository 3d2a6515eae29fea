/*
 * Hands name and program to the console session, returning its result.
 */
#include "platform/run_program.h"

#include "platform/windows/console_session.h"

namespace platform {

int RunProgram(std::string_view name, const ProgramEntry& program) { return windows::RunOnConsole(name, program); }

}  // namespace platform
