#pragma once
// A Windows handle that closes itself, and the writes and flushes every Windows writer
// of the suite makes: each giving 0 or the Win32 error of its failure, taken from
// GetLastError before anything else can change it.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::windows {

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(Handle&& other) noexcept : handle_(other.Release()) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.Release();
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  // Gives the handle up to the caller, who closes it.
  HANDLE Release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  // Closes it now; 0 or the error of the close.
  DWORD Close();

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Writes all of `bytes`, at most `largest_part` a call; `when_none_taken` where a write
// takes nothing without saying why (a printer port's time-out).
DWORD WriteAll(HANDLE handle, std::string_view bytes, std::size_t largest_part = std::size_t{1} << 30,
               DWORD when_none_taken = ERROR_WRITE_FAULT);
// The same at `offset`, for a record.
DWORD WriteAllAt(HANDLE handle, const std::uint8_t* bytes, std::size_t size, std::int64_t offset);
// The file's data to the disk.
DWORD FlushData(HANDLE handle);

}  // namespace platform::windows
