#pragma once
// Starts another program of the suite in place of this one. The program is looked for
// only in the folder of the running executable, where the suite is installed together:
// never in the current folder (the club's data, perhaps shared) and never on PATH.

#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/launcher.h"

namespace platform::posix {

class ExecLauncher : public Launcher {
 public:
  // `release_terminal` gives the terminal back before the exec; `retake_terminal`
  // takes it again when the exec fails. Programs are looked for in `program_folder`
  // alone; tests point it at a folder of their own.
  ExecLauncher(FileSystem& files, std::function<void()> release_terminal, std::function<void()> retake_terminal,
               std::string program_folder = ProgramFolder());
  void Start(const std::string& program) override;

  // The folder of the running executable; empty when the system cannot tell it, and
  // then no program is ever found.
  static std::string ProgramFolder();

 private:
  FileSystem& files_;
  std::function<void()> release_terminal_;
  std::function<void()> retake_terminal_;
  std::string program_folder_;
};

}  // namespace platform::posix
