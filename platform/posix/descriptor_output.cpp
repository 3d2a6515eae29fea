/*
 * Gathers stream output in a fixed buffer and writes it out when the buffer is full, synced or
 * destroyed.
 */
#include "platform/posix/descriptor_output.h"

#include <unistd.h>

#include <cerrno>

namespace platform::posix {

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  // For a c of eof, which brings no character to store, this gives some other value, so that
  // success is not read as failure.
  return traits_type::not_eof(c);
}

bool DescriptorOutput::Drain() {
  const char* at = pbase();
  while (at < pptr()) {
    const ssize_t written = ::write(descriptor_, at, static_cast<std::size_t>(pptr() - at));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      setp(buffer_, buffer_ + sizeof buffer_);
      return false;
    }
    at += written;
  }
  setp(buffer_, buffer_ + sizeof buffer_);
  return true;
}

}  // namespace platform::posix
