/*
 * Reads a file's attributes and last write time without opening it, and turns them into a stamp
 * with POSIX-style mode bits and time.
 */
#include <windows.h>

#include "platform/file_stamp.h"
#include "platform/windows/text.h"

namespace platform {

namespace {

// A FILETIME counts 100 ns from 1601-01-01 00:00 UTC.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

}  // namespace

std::optional<FileStamp> StampOf(const std::string& folder, const std::string& name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  const std::wstring path = windows::Wide(folder) + L"\\" + windows::Wide(name);
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // The high half is widened to 64 bits before the shift, which a 32-bit value could not take.
  const auto ticks = static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                               data.ftLastWriteTime.dwLowDateTime);
  FileStamp stamp;
  stamp.mode = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444u : 0666u;
  stamp.modified = ticks / kTicksPerSecond - kSecondsFrom1601To1970;
  // The ticks left over from whole seconds, 100 ns each: 5,000,000 become 500,000,000 ns.
  stamp.modified_nanoseconds = static_cast<long>(ticks % kTicksPerSecond * 100);
  return stamp;
}

}  // namespace platform
