#include <windows.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/archive_file.h"
#include "platform/failure.h"
#include "platform/replace_temporaries.h"
#include "platform/windows/failures.h"
#include "platform/windows/handle.h"
#include "platform/windows/text.h"

namespace platform {

namespace {

[[noreturn]] void Fail(DWORD code, const std::string& what) {
  throw Failure(windows::FileFailureFromWin32(code), what + ": " + windows::ErrorText(code));
}

std::wstring PathIn(const std::string& folder, std::string_view name) {
  return windows::Wide(folder) + L"\\" + windows::Wide(name);
}

// The temporary file, removed while it has a name and the archive has not taken it.
struct TemporaryFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::wstring path;
  void Close() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
  }
  ~TemporaryFile() {
    Close();
    if (!path.empty()) DeleteFileW(path.c_str());
  }
};

// ".zip" of "TEEWISE-2026-12-23-180509.zip".
std::string_view ExtensionOf(std::string_view name) {
  const std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// Removes the temporary files of archives with `extension` in `folder` that no writer
// holds open: a writer that runs keeps its own from being deleted, so only those of
// stopped writers go.
void RemoveStoppedTemporaries(const std::string& folder, std::string_view extension) {
  if (extension.empty()) return;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(PathIn(folder, "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::wstring> leftovers;
  do {
    const std::string entry = windows::Narrow(found.cFileName);
    const auto base = TemporaryBaseOf(entry);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && base && base->ends_with(extension)) {
      leftovers.push_back(PathIn(folder, entry));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::wstring& leftover : leftovers) DeleteFileW(leftover.c_str());
}

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
  const bool separated = folder.ends_with('\\') || folder.ends_with('/') || folder.ends_with(':');
  return separated ? folder + name : folder + "\\" + name;
}

void WriteNewArchiveFile(const std::string& folder, const std::string& name,
                         const std::function<void(const ArchiveBytes&)>& produce) {
  const DWORD attributes = GetFileAttributesW(windows::Wide(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) Fail(GetLastError(), "open folder " + folder);
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) Fail(ERROR_DIRECTORY, "open folder " + folder);
  const std::string where = PathInFolder(folder, name);
  // Refused before anything is packed: the next name of the second is the caller's to try.
  if (GetFileAttributesW(PathIn(folder, name).c_str()) != INVALID_FILE_ATTRIBUTES) {
    Fail(ERROR_FILE_EXISTS, "create " + where);
  }
  RemoveStoppedTemporaries(folder, ExtensionOf(name));
  TemporaryFile file;
  for (int attempt = 0; file.handle == INVALID_HANDLE_VALUE; ++attempt) {
    const std::string candidate = TemporaryNameOf(name, GetCurrentProcessId(), attempt);
    // Shared for reading alone, so that no other writer deletes it while this one runs.
    file.handle = CreateFileW(PathIn(folder, candidate).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.handle != INVALID_HANDLE_VALUE) {
      file.path = PathIn(folder, candidate);
    } else if (const DWORD code = GetLastError(); code != ERROR_FILE_EXISTS || attempt >= 99) {
      Fail(code, "create " + PathInFolder(folder, candidate));
    }
  }
  produce([&](std::string_view part) {
    if (const DWORD code = windows::WriteAll(file.handle, part); code != 0) Fail(code, "write " + where);
  });
  if (const DWORD code = windows::FlushData(file.handle); code != 0) Fail(code, "flush " + where);
  file.Close();
  // Without MOVEFILE_REPLACE_EXISTING an archive that took the name meanwhile stays.
  if (!MoveFileExW(file.path.c_str(), PathIn(folder, name).c_str(), MOVEFILE_WRITE_THROUGH)) {
    Fail(GetLastError(), "name " + where);
  }
  file.path.clear();  // it carries the archive's name now
}

}  // namespace platform
