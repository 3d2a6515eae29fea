/*
 * Writes loop because one WriteFile call may take fewer bytes than it was given: WriteAll goes on
 * from the handle's own position, WriteAllAt carries its offset along. Failures come back as
 * codes, so the caller chooses what to raise.
 */
#include "platform/windows/handle.h"

#include <algorithm>

namespace platform::windows {

DWORD Handle::Close() {
  if (!valid()) return 0;
  const DWORD code = CloseHandle(handle_) ? 0 : GetLastError();
  // Forgotten even when the close failed, so that the destructor does not close the same value
  // again.
  handle_ = INVALID_HANDLE_VALUE;
  return code;
}

DWORD WriteAll(HANDLE handle, std::string_view bytes, std::size_t largest_part, DWORD when_none_taken) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto part = static_cast<DWORD>(std::min(bytes.size(), largest_part));
    if (!WriteFile(handle, bytes.data(), part, &written, nullptr)) return GetLastError();
    if (written == 0) return when_none_taken;
    bytes.remove_prefix(written);
  }
  return 0;
}

DWORD WriteAllAt(HANDLE handle, const std::uint8_t* bytes, std::size_t size, std::int64_t offset) {
  while (size > 0) {
    OVERLAPPED place{};
    const auto bits = static_cast<std::uint64_t>(offset);
    // The offset travels in two halves: 0x100000002 gives Offset 2 and OffsetHigh 1.
    place.Offset = static_cast<DWORD>(bits & 0xFFFFFFFFu);
    place.OffsetHigh = static_cast<DWORD>(bits >> 32);
    DWORD written = 0;
    const auto part = static_cast<DWORD>(std::min<std::size_t>(size, std::size_t{1} << 30));
    if (!WriteFile(handle, bytes, part, &written, &place)) return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes += written;
    size -= written;
    offset += written;
  }
  return 0;
}

DWORD FlushData(HANDLE handle) { return FlushFileBuffers(handle) ? 0 : GetLastError(); }

}  // namespace platform::windows
