/*
 * Runs a program from the program folder as a child process and waits for it. Start checks the
 * name and the executable while nothing has been given up yet, then lets go of files, lock and
 * console in turn. Both a failed start and a finished child leave Start as an exception.
 */
#include "platform/windows/launcher.h"

#include <windows.h>

#include <utility>

#include "platform/failure.h"
#include "platform/windows/text.h"

namespace platform::windows {

ProcessLauncher::ProcessLauncher(Win32FileSystem& files, std::function<void()> release_console,
                                 std::function<void()> retake_console, std::string program_folder)
    : files_(files),
      release_console_(std::move(release_console)),
      retake_console_(std::move(retake_console)),
      program_folder_(std::move(program_folder)) {}

std::string ProcessLauncher::ProgramFolder() {
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // A result as long as the buffer means the path was cut off, so it counts as unknown.
  if (length == 0 || length >= path.size()) return "";
  path.resize(length);
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return "";
  // The separator is dropped, since Start adds its own.
  return Narrow(path.substr(0, separator));
}

void ProcessLauncher::Start(const std::string& program) {
  // A bare name only: a separator or a drive could lead out of the program folder.
  if (program.empty() || program == "." || program == ".." || program.find_first_of("/\\:") != std::string::npos) {
    throw Failure(pc::error::kFileNotFound, "program name " + program);
  }
  if (program_folder_.empty()) throw Failure(pc::error::kFileNotFound, program + ": program folder unknown");
  const std::string path = program_folder_ + "\\" + program + ".exe";
  const std::wstring wide_path = Wide(path);
  const DWORD attributes = GetFileAttributesW(wide_path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw Failure(pc::error::kFileNotFound, path);
  }

  // The started program must find the files closed and the folder lock free.
  files_.CloseAll();
  files_.ReleaseFolderLock();
  if (release_console_) release_console_();
  // Quoted because the path may hold spaces, and kept in a string of its own because
  // CreateProcessW may write into the buffer.
  std::wstring command_line = L"\"" + wide_path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(wide_path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    // Read before the console is retaken, as calls made there could overwrite it.
    const DWORD code = GetLastError();
    if (retake_console_) retake_console_();
    throw Failure(pc::error::kFileNotFound, path + ": " + ErrorText(code));
  }
  // Only the process handle is needed, for the wait and the exit code.
  CloseHandle(started.hThread);
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD exit_code = 0;
  GetExitCodeProcess(started.hProcess, &exit_code);
  CloseHandle(started.hProcess);
  // The cast keeps the bits, so a child that ends with 0xC0000005 is reported as -1073741819.
  throw StartedProgramEnded{static_cast<int>(exit_code)};
}

}  // namespace platform::windows
