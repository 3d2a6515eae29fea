#pragma once
// The frame of the start-up program: its start, the five hot keys, the presence test
// of the settings file, the first-run window, the error trap and the ways out.

#include <optional>
#include <string>

#include "startup/startup_program.h"

namespace startup {

// The program's entry. Returns the exit code; a failure whose number the error trap
// does not handle leaves it as a fatal platform::Failure.
int ProgramStart(StartupProgram& program);

// The fixed places at which the program resumes after a hot key or a failure.
enum class ResumeAt { kFirstRunWindow, kSuiteMenu };

// Closes the settings file and tells where the program goes on after failure
// `number`; nothing for a number that is fatal.
std::optional<ResumeAt> StartupErrorTrap(StartupProgram& program, int number);

// Shown when there are no settings yet. Hides the clock; true when the user pressed C
// to go on to the setup, false when Esc or Q ends the program. In a folder where the
// settings cannot be written a window under it says so, and C leads on only once
// they can.
bool FirstRunWindow(StartupProgram& program);

// The window of a folder that is not writable: its middle row and its columns.
inline constexpr int kNotWritableRow = 18;
inline constexpr int kNotWritableLeft = 3;
inline constexpr int kNotWritableRight = 77;

// Its line, naming `folder`; a path too long for the window keeps its end.
std::string NotWritableLine(const std::string& folder);

// Closes all files and, in a run that started without settings, writes what the
// dialogue collected to "ITEM.003". An existing file is never rewritten. The screen
// stays as it is.
void StoreSettings(StartupProgram& program);

// StoreSettings, and then, when it wrote, the screen cleared: the way out of the
// program (F2, or another program started).
void WriteSettings(StartupProgram& program);

// The action of F2: the settings written, then the exit code.
int SaveAndExit(StartupProgram& program);

}  // namespace startup
