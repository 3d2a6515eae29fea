#pragma once
// zlib for the time an archive is packed or unpacked. Linux loads it then and not
// before (archive/posix/): the data command's other commands, --version among them,
// map none of its pages. Windows has it linked in (archive/windows/).

#include <zlib.h>

#ifndef _WIN32
#include "platform/posix/loaded_library.h"
#endif

namespace archives {

// The functions the archives call, from a use's beginning to its end. Throws
// platform::Failure when the system has no zlib to load.
class ZlibLibrary {
 public:
  ZlibLibrary();
  ZlibLibrary(const ZlibLibrary&) = delete;
  ZlibLibrary& operator=(const ZlibLibrary&) = delete;

  // deflateInit2() and inflateInit2() of zlib.h, which stand for these two.
  int DeflateInit2(z_stream* stream, int level, int method, int window_bits, int memory_level, int strategy) const {
    return deflate_init2(stream, level, method, window_bits, memory_level, strategy, ZLIB_VERSION,
                         static_cast<int>(sizeof(z_stream)));
  }
  int InflateInit2(z_stream* stream, int window_bits) const {
    return inflate_init2(stream, window_bits, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
  }

  decltype(&::deflate) deflate = nullptr;
  decltype(&::deflateEnd) deflate_end = nullptr;
  decltype(&::inflate) inflate = nullptr;
  decltype(&::inflateEnd) inflate_end = nullptr;
  decltype(&::crc32) crc32 = nullptr;

 private:
  decltype(&::deflateInit2_) deflate_init2 = nullptr;
  decltype(&::inflateInit2_) inflate_init2 = nullptr;
#ifndef _WIN32
  platform::posix::LoadedLibrary library_;
#endif
};

}  // namespace archives
