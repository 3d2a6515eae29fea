#include "platform/windows/files.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/replace_temporaries.h"
#include "platform/windows/failures.h"
#include "platform/windows/handle.h"
#include "platform/windows/text.h"

namespace platform::windows {
namespace {

// Every program of the suite may read and write a file another one has open, as DOS
// files were shared; the folder lock alone keeps writers apart.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

OVERLAPPED At(std::int64_t offset) {
  OVERLAPPED place{};
  const auto bits = static_cast<std::uint64_t>(offset);
  place.Offset = static_cast<DWORD>(bits & 0xFFFFFFFFu);
  place.OffsetHigh = static_cast<DWORD>(bits >> 32);
  return place;
}

DWORD FileLength(HANDLE handle, std::int64_t& length) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) return GetLastError();
  length = size.QuadPart;
  return 0;
}

DWORD CutTo(HANDLE handle, std::int64_t bytes) {
  LARGE_INTEGER place{};
  place.QuadPart = bytes;
  if (!SetFilePointerEx(handle, place, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)) return GetLastError();
  return 0;
}

// A reparse point is a link or a junction that another user of a shared club folder may
// have planted under a data file's name; a folder or a device is no data file either.
constexpr DWORD kNoDataFile = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;

// A second name of the file (a hard link, which NTFS has too) would carry every write
// of ours to the file elsewhere that it names, as a link would.
bool IsDataFile(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  return GetFileInformationByHandle(handle, &information) && (information.dwFileAttributes & kNoDataFile) == 0 &&
         information.nNumberOfLinks <= 1;
}

}  // namespace

Win32FileCalls RealFileCalls() {
  return {[](void* handle) { return static_cast<int>(FlushFileBuffers(handle)); },
          [](const wchar_t* from, const wchar_t* to, unsigned long flags) {
            return static_cast<int>(MoveFileExW(from, to, flags));
          }};
}

Win32FileSystem::Win32FileSystem(const std::string& folder, Win32FileCalls calls)
    : folder_(Wide(folder)), calls_(std::move(calls)) {
  const DWORD attributes = GetFileAttributesW(folder_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    throw Failure(pc::error::kPathNotFound, "open folder " + folder);
  }
}

Win32FileSystem::~Win32FileSystem() {
  CloseAll();
  ReleaseFolderLock();
}

std::wstring Win32FileSystem::PathOf(const std::string& name) const {
  // A path that names its drive or starts at a root (a file the data command is given,
  // such as C:\DATA\COURSES.CSV or \\SERVER\SHARE\COURSES.CSV) is taken as it is, as
  // the POSIX files take an absolute path.
  const bool absolute = (name.size() >= 2 && name[1] == ':') || name.starts_with('\\') || name.starts_with('/');
  std::wstring path = absolute ? Wide(name) : folder_ + L"\\" + Wide(name);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

unsigned long Win32FileSystem::FlushToDisk(void* handle) const {
  return calls_.flush_file_buffers(handle) ? 0 : GetLastError();
}

void Win32FileSystem::Fail(unsigned long code, const char* operation, const std::string& name) const {
  int number = FileFailureFromWin32(code);
  // Windows refuses to open a folder as a file with "access denied"; DOS called that a
  // path/file access error, not a permission the user lacks.
  if (code == ERROR_ACCESS_DENIED) {
    const DWORD attributes = GetFileAttributesW(PathOf(name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      number = pc::error::kPathFileAccessError;
    }
  }
  throw Failure(number, std::string(operation) + " " + name + ": " + ErrorText(code));
}

const Win32FileSystem::OpenFile& Win32FileSystem::Find(int file) const {
  auto found = open_.find(file);
  if (found == open_.end()) throw Failure(pc::error::kBadFileNumber, "file number " + std::to_string(file));
  return found->second;
}

int Win32FileSystem::OpenRecords(const std::string& name, int record_length, Flushing flushing) {
  if (record_length < 1) throw Failure(pc::error::kBadRecordLength, name);
  return Register(OpenDataFile(name, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS), record_length, flushing);
}

int Win32FileSystem::CreateRecords(const std::string& name, int record_length, Flushing flushing) {
  if (record_length < 1) throw Failure(pc::error::kBadRecordLength, name);
  return Register(OpenDataFile(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW), record_length, flushing);
}

void* Win32FileSystem::OpenDataFile(const std::string& name, unsigned long access, unsigned long disposition) const {
  // The reparse point itself is opened, never what it points at, so that nothing is
  // read or written through a link; its kind is seen on the handle before any use.
  HANDLE handle = CreateFileW(PathOf(name).c_str(), access, kShareAll, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Fail(GetLastError(), "open", name);
  Handle opened(handle);
  if (!IsDataFile(handle)) throw Failure(pc::error::kPathFileAccessError, name + " is no plain file");
  return opened.Release();
}

void Win32FileSystem::RequireDataFileOrNothing(const std::string& name) const {
  // Opened for no access at all, only to see what the name stands for: a device answers
  // to any folder's name ("NUL") and has attributes as a file would.
  HANDLE handle = CreateFileW(PathOf(name).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;  // the operation itself says why
  const Handle opened(handle);
  if (!IsDataFile(opened.get())) throw Failure(pc::error::kPathFileAccessError, name + " is no plain file");
}

int Win32FileSystem::Register(void* handle, int record_length, Flushing flushing) {
  // Numbers are never given twice, so a number kept past CloseAll cannot reach
  // another file.
  const int number = next_number_++;
  open_.emplace(number, OpenFile{handle, record_length, flushing});
  return number;
}

void Win32FileSystem::ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) {
  if (record.size() != static_cast<std::size_t>(Find(file).record_length)) {
    throw Failure(pc::error::kBadRecordLength, "read of " + std::to_string(record.size()) + " bytes");
  }
  ReadRecords(file, number, record);
}

void Win32FileSystem::ReadRecords(int file, std::int64_t number, std::span<std::uint8_t> record) {
  const OpenFile& open_file = Find(file);
  const auto length = static_cast<std::size_t>(open_file.record_length);
  if (record.empty() || record.size() % length != 0) {
    throw Failure(pc::error::kBadRecordLength, "read of " + std::to_string(record.size()) + " bytes");
  }
  if (number < 1 || number > std::numeric_limits<std::int64_t>::max() / open_file.record_length) {
    throw Failure(pc::error::kBadRecordNumber, "record " + std::to_string(number));
  }
  const std::int64_t offset = (number - 1) * open_file.record_length;
  std::size_t done = 0;
  while (done < record.size()) {
    OVERLAPPED place = At(offset + static_cast<std::int64_t>(done));
    DWORD got = 0;
    if (!ReadFile(open_file.handle, record.data() + done, static_cast<DWORD>(record.size() - done), &got, &place)) {
      const DWORD code = GetLastError();
      if (code == ERROR_HANDLE_EOF) throw Failure(pc::error::kInputPastEnd, "record " + std::to_string(number));
      Fail(code, "read record of file", std::to_string(file));
    }
    if (got == 0) throw Failure(pc::error::kInputPastEnd, "record " + std::to_string(number));
    done += got;
  }
}

void Win32FileSystem::WriteRecord(int file, std::int64_t number, std::span<const std::uint8_t> record) {
  const OpenFile& open_file = Find(file);
  if (record.size() != static_cast<std::size_t>(open_file.record_length)) {
    throw Failure(pc::error::kBadRecordLength, "write of " + std::to_string(record.size()) + " bytes");
  }
  if (number < 1 || number > std::numeric_limits<std::int64_t>::max() / open_file.record_length) {
    throw Failure(pc::error::kBadRecordNumber, "record " + std::to_string(number));
  }
  const std::string what = std::to_string(file);
  std::int64_t old_length = 0;
  if (DWORD code = FileLength(open_file.handle, old_length); code != 0) Fail(code, "write record of file", what);
  const std::int64_t offset = (number - 1) * open_file.record_length;

  DWORD code = WriteAllAt(open_file.handle, record.data(), record.size(), offset);
  if (code == 0 && open_file.flushing == Flushing::kEveryWrite) code = FlushToDisk(open_file.handle);
  if (code != 0) {
    // A record that did not reach the disk must not lengthen the file: the next
    // count of records would take the torn one for a course.
    if (offset + static_cast<std::int64_t>(record.size()) > old_length && CutTo(open_file.handle, old_length) == 0) {
      FlushToDisk(open_file.handle);
    }
    Fail(code, "write record of file", what);
  }
}

std::int64_t Win32FileSystem::Length(int file) {
  const OpenFile& open_file = Find(file);
  std::int64_t length = 0;
  if (DWORD code = FileLength(open_file.handle, length); code != 0) Fail(code, "length of file", std::to_string(file));
  return length;
}

void Win32FileSystem::Truncate(int file, std::int64_t bytes) {
  const OpenFile& open_file = Find(file);
  if (bytes < 0) throw Failure(pc::error::kIllegalFunctionCall, "truncate to " + std::to_string(bytes));
  DWORD code = CutTo(open_file.handle, bytes);
  if (code == 0 && open_file.flushing == Flushing::kEveryWrite) code = FlushToDisk(open_file.handle);
  if (code != 0) Fail(code, "truncate file", std::to_string(file));
}

void Win32FileSystem::Flush(int file) {
  const OpenFile& open_file = Find(file);
  if (DWORD code = FlushToDisk(open_file.handle); code != 0) Fail(code, "flush file", std::to_string(file));
}

void Win32FileSystem::CloseAll() {
  // Every record write is flushed already, so a failing close loses nothing.
  for (auto& [number, open_file] : open_) CloseHandle(open_file.handle);
  open_.clear();
}

std::string Win32FileSystem::ReadText(const std::string& name, std::size_t limit) { return ReadTextAt(name, 0, limit); }

std::string Win32FileSystem::ReadTextAt(const std::string& name, std::int64_t offset, std::size_t limit) {
  if (offset < 0) throw Failure(pc::error::kBadRecordNumber, "read " + name + " at " + std::to_string(offset));
  const Handle handle(OpenDataFile(name, GENERIC_READ, OPEN_EXISTING));
  std::string content;
  char buffer[4096];
  while (content.size() < limit) {
    DWORD got = 0;
    const auto part = static_cast<DWORD>(std::min(sizeof buffer, limit - content.size()));
    OVERLAPPED place = At(offset + static_cast<std::int64_t>(content.size()));
    if (!ReadFile(handle.get(), buffer, part, &got, &place)) {
      const DWORD code = GetLastError();
      if (code == ERROR_HANDLE_EOF) break;
      Fail(code, "read", name);
    }
    if (got == 0) break;
    content.append(buffer, got);
  }
  return content;
}

void* Win32FileSystem::CreateTemporary(const std::string& name, std::string& temporary) const {
  // The temporary name sits next to the target (same folder, same volume) so that the
  // replace is atomic; the process id and a retry on an existing name make it unique.
  for (int attempt = 0;; ++attempt) {
    temporary = TemporaryNameOf(name, GetCurrentProcessId(), attempt);
    HANDLE handle =
        CreateFileW(PathOf(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_EXISTS || attempt >= 99) Fail(code, "create", temporary);
  }
}

void Win32FileSystem::ReplaceText(const std::string& name, std::string_view content, unsigned /*mode*/) {
  // A reparse point in the target's place would be replaced, not followed; it is
  // refused all the same, as everywhere. Windows files have no mode bits: a new file
  // gets the folder's permissions.
  RequireDataFileOrNothing(name);
  std::string temporary;
  Handle handle(CreateTemporary(name, temporary));
  DWORD code = WriteAll(handle.get(), content);
  if (code == 0) code = FlushToDisk(handle.get());
  if (const DWORD closed = handle.Close(); code == 0) code = closed;
  const char* operation = "write";
  if (code == 0 && !calls_.move_file_ex(PathOf(temporary).c_str(), PathOf(name).c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    code = GetLastError();
    operation = "replace";
  }
  if (code != 0) {
    DeleteFileW(PathOf(temporary).c_str());
    Fail(code, operation, name);
  }
}

void Win32FileSystem::WriteNewText(const std::string& name, std::string_view content, unsigned /*mode*/,
                                   const std::optional<FileTime>& modified) {
  // Windows files have no mode bits: the new file gets the folder's permissions.
  Handle handle(
      CreateFileW(PathOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) Fail(GetLastError(), "create", name);
  DWORD code = WriteAll(handle.get(), content);
  // The time after the last write, which would change it: 100 ns from 1601-01-01.
  if (modified && code == 0) {
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    const auto ticks = static_cast<std::uint64_t>((modified->seconds + kSecondsFrom1601To1970) * kTicksPerSecond +
                                                  modified->nanoseconds / 100);
    const FILETIME time{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
    if (!SetFileTime(handle.get(), nullptr, nullptr, &time)) code = GetLastError();
  }
  if (code == 0) code = FlushToDisk(handle.get());
  if (const DWORD closed = handle.Close(); code == 0) code = closed;
  if (code != 0) {
    DeleteFileW(PathOf(name).c_str());
    Fail(code, "write", name);
  }
}

void Win32FileSystem::ProbeReplace(const std::string& name) {
  std::string temporary;
  Handle(CreateTemporary(name, temporary)).Close();
  DeleteFileW(PathOf(temporary).c_str());
}

void Win32FileSystem::RemoveReplaceLeftovers(const std::string& name) {
  RemoveLeftovers([&name](std::string_view entry) { return IsTemporaryOf(name, entry); });
}

void Win32FileSystem::RemoveLeftovers(const std::function<bool(std::string_view)>& leftover) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(PathOf("*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> leftovers;
  do {
    const std::string entry = Narrow(found.cFileName);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && leftover(entry)) leftovers.push_back(entry);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // Deleting a reparse point removes the point only, whatever it points at.
  for (const std::string& name : leftovers) DeleteFileW(PathOf(name).c_str());
}

std::vector<FolderEntry> Win32FileSystem::ListFolder() { return platform::ListFolder(Narrow(folder_)); }

std::optional<FileStamp> Win32FileSystem::StampOf(const std::string& name) {
  return platform::StampOf(Narrow(folder_), name);
}

// Windows files have no mode bits for a umask to narrow: the read-only attribute alone.
unsigned Win32FileSystem::NarrowedByUmask(unsigned mode) { return mode; }

std::string Win32FileSystem::FolderPath() {
  const DWORD length = GetFullPathNameW(folder_.c_str(), 0, nullptr, nullptr);
  if (length == 0) return Narrow(folder_);
  std::wstring absolute(length, L'\0');
  const DWORD written = GetFullPathNameW(folder_.c_str(), length, absolute.data(), nullptr);
  if (written == 0 || written >= length) return Narrow(folder_);
  absolute.resize(written);
  return Narrow(absolute);
}

void Win32FileSystem::Rename(const std::string& from, const std::string& to) {
  RequireDataFileOrNothing(from);
  // Without MOVEFILE_REPLACE_EXISTING an existing target is refused, as DOS refused it.
  if (!calls_.move_file_ex(PathOf(from).c_str(), PathOf(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    // An existing target is about `to`; any other failure names the file asked for.
    const bool target = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
    Fail(code, "rename", target ? to : from);
  }
}

void Win32FileSystem::Remove(const std::string& name) {
  RequireDataFileOrNothing(name);
  if (!DeleteFileW(PathOf(name).c_str())) Fail(GetLastError(), "delete", name);
}

bool Win32FileSystem::Exists(const std::string& name) {
  if (GetFileAttributesW(PathOf(name).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD code = GetLastError();
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return false;
  Fail(code, "look for", name);
}

void Win32FileSystem::FlushFolder() {
  // Renames are written through already. A folder's own flush needs rights a club's
  // user seldom has; where it is refused there is nothing more that could be done.
  HANDLE folder = CreateFileW(folder_.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return;
  calls_.flush_file_buffers(folder);
  CloseHandle(folder);
}

void Win32FileSystem::LockFolder() {
  if (folder_lock_ != nullptr) return;
  // A byte-range lock on the lock file: Windows file sharing honours it for every
  // machine that reaches the folder over the network, Wine holds it as a POSIX lock on
  // the same byte that the Linux programs lock, and it goes with the process however
  // that ends. The file stays when the program ends (no delete on close): Wine would
  // remove it under a Linux program that holds its lock.
  HANDLE handle = OpenDataFile(kFolderLockFileName, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  OVERLAPPED place = At(kFolderLockStart);
  const auto length = static_cast<std::uint64_t>(kFolderLockLength);
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                  static_cast<DWORD>(length & 0xFFFFFFFFu), static_cast<DWORD>(length >> 32), &place)) {
    const DWORD code = GetLastError();
    CloseHandle(handle);
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) {
      throw FolderInUse(std::string("lock ") + kFolderLockFileName + ": held by another program of the suite");
    }
    Fail(code, "lock", kFolderLockFileName);
  }
  folder_lock_ = handle;
}

void Win32FileSystem::ReleaseFolderLock() {
  if (folder_lock_ == nullptr) return;
  CloseHandle(folder_lock_);
  folder_lock_ = nullptr;
}

}  // namespace platform::windows
