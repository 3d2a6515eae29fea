#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/failure.h"
#include "platform/folder_entries.h"
#include "platform/windows/failures.h"
#include "platform/windows/text.h"

namespace platform {

namespace {

std::wstring PathIn(const std::string& folder, const std::wstring& name) {
  return windows::Wide(folder) + L"\\" + name;
}

[[noreturn]] void Fail(DWORD code, const std::string& folder) {
  // A folder that is missing, or is a file, is a path not found, not a file not found.
  const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_DIRECTORY ||
                       code == ERROR_INVALID_NAME;
  throw Failure(missing ? pc::error::kPathNotFound : windows::FileFailureFromWin32(code),
                "list folder " + folder + ": " + windows::ErrorText(code));
}

// A plain file with a second name (NTFS has hard links too) is told apart by opening it,
// for nothing but its information; one that cannot be opened counts as it was listed.
bool HasAnotherName(const std::wstring& path) {
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool linked = GetFileInformationByHandle(handle, &information) && information.nNumberOfLinks > 1;
  CloseHandle(handle);
  return linked;
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  const DWORD attributes = GetFileAttributesW(windows::Wide(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) Fail(GetLastError(), folder);
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) Fail(ERROR_DIRECTORY, folder);
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(PathIn(folder, L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) Fail(GetLastError(), folder);
  std::vector<FolderEntry> listed;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    FolderEntry entry{windows::Narrow(name), EntryKind::kOther};
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      entry.kind = EntryKind::kLink;
    } else if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      entry.kind = EntryKind::kFolder;
    } else if ((found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0) {
      entry.kind = HasAnotherName(PathIn(folder, name)) ? EntryKind::kHardLink : EntryKind::kRegular;
      entry.size = (std::uintmax_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
    }
    listed.push_back(std::move(entry));
  } while (FindNextFileW(search, &found));
  const DWORD code = GetLastError();
  FindClose(search);
  if (code != ERROR_NO_MORE_FILES) Fail(code, folder);
  std::sort(listed.begin(), listed.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return listed;
}

}  // namespace platform
