#pragma once
// Starts another program of the suite on Windows. Windows has no exec: the program
// (MODC.exe beside MODS.exe, never from the club folder or PATH) runs in the same
// console while this one waits, having given up its files, the folder lock and the
// console, and then this one ends with the started program's exit code.

#include <functional>
#include <string>

#include "platform/launcher.h"
#include "platform/windows/files.h"

namespace platform::windows {

class ProcessLauncher : public Launcher {
 public:
  // `release_console` gives the console up before the start; `retake_console` takes it
  // again when the start fails. Programs are looked for in `program_folder` alone;
  // tests point it at a folder of their own.
  ProcessLauncher(Win32FileSystem& files, std::function<void()> release_console, std::function<void()> retake_console,
                  std::string program_folder = ProgramFolder());
  // Returns only by raising: Failure 53 when the program cannot be found or started,
  // StartedProgramEnded when it ran.
  void Start(const std::string& program) override;

  // The folder of the running executable; empty when the system cannot tell it, and
  // then no program is ever found.
  static std::string ProgramFolder();

 private:
  Win32FileSystem& files_;
  std::function<void()> release_console_;
  std::function<void()> retake_console_;
  std::string program_folder_;
};

}  // namespace platform::windows
