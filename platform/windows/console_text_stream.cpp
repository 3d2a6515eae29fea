/*
 * Collects output in held_ and passes it to a console as UTF-16 or to a file or pipe as unchanged
 * bytes. The constructor picks the route once; overflow, xsputn, sync and the destructor all write
 * through Flush. The program's arguments make the opposite trip, from UTF-16 to UTF-8.
 */
#include "platform/windows/console_text_stream.h"

#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include <algorithm>

#include "platform/windows/text.h"

namespace platform::windows {

namespace {

// A part held before it is written: one write a line or so, and few writes for a CSV.
constexpr std::size_t kHeld = 4096;

// How much of `text` is whole UTF-8 characters: a character cut at the end waits for
// its rest.
std::size_t WholeCharacters(const std::string& text) {
  // Walks back over at most four bytes to the last one that is no continuation byte, and checks
  // whether its character fits. For "a" followed by E2 82, the lead byte at index 1 needs three
  // bytes and only two are there, so the result is 1.
  std::size_t start = text.size();
  for (std::size_t back = 0; back < 4 && start > 0; ++back) {
    const auto byte = static_cast<unsigned char>(text[start - 1]);
    if ((byte & 0xC0u) != 0x80u) {
      const std::size_t length = byte < 0x80u ? 1 : byte >= 0xF0u ? 4 : byte >= 0xE0u ? 3 : byte >= 0xC0u ? 2 : 1;
      return start - 1 + length <= text.size() ? text.size() : start - 1;
    }
    --start;
  }
  // No lead byte among the last four: malformed text goes out whole instead of waiting for a rest
  // that cannot complete it.
  return text.size();
}

}  // namespace

ConsoleTextBuffer::ConsoleTextBuffer(void* handle) : handle_(handle) {
  DWORD mode = 0;
  // GetConsoleMode fails for a file or a pipe, which is how those are told from a console.
  console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
}

ConsoleTextBuffer::~ConsoleTextBuffer() { Flush(); }

ConsoleTextBuffer::int_type ConsoleTextBuffer::overflow(int_type c) {
  // A call with eof carries no character and only flushes; not_eof turns it into a value that does
  // not read as failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return Flush() ? traits_type::not_eof(c) : traits_type::eof();
  held_.push_back(traits_type::to_char_type(c));
  if (held_.size() >= kHeld && !Flush()) return traits_type::eof();
  return c;
}

std::streamsize ConsoleTextBuffer::xsputn(const char* text, std::streamsize count) {
  held_.append(text, static_cast<std::size_t>(count));
  if (held_.size() >= kHeld && !Flush()) return 0;
  return count;
}

int ConsoleTextBuffer::sync() { return Flush() ? 0 : -1; }

bool ConsoleTextBuffer::Flush() {
  if (held_.empty()) return true;
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return false;
  if (console_) {
    const std::size_t whole = WholeCharacters(held_);
    const std::wstring wide = Wide(std::string_view(held_).substr(0, whole));
    for (std::size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      const auto part = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      // A call may take less than it was offered, so the loop advances by `written`; zero counts
      // as failure, or the loop would never end.
      if (!WriteConsoleW(handle_, wide.data() + done, part, &written, nullptr) || written == 0) return false;
      done += written;
    }
    // A cut character stays at the front of held_, where the next bytes complete it.
    held_.erase(0, whole);
    return true;
  }
  for (std::size_t done = 0; done < held_.size();) {
    DWORD written = 0;
    const auto part = static_cast<DWORD>(std::min<std::size_t>(held_.size() - done, 1u << 20));
    if (!WriteFile(handle_, held_.data() + done, part, &written, nullptr) || written == 0) return false;
    done += written;
  }
  held_.clear();
  return true;
}

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> taken;
  if (arguments == nullptr) return taken;
  // Starts at 1 to leave out the program's name.
  for (int i = 1; i < count; ++i) taken.push_back(Narrow(arguments[i]));
  LocalFree(arguments);
  return taken;
}

}  // namespace platform::windows
