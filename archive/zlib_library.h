#pragma once
// zlib for the time an archive is packed or unpacked. Linux loads it then and not
// before (archive/posix/): the data command's other commands, --version among them,
// map none of its pages. Windows has it linked in (archive/windows/).

#include <zlib.h>

namespace archives {

// The functions the archives call, from a use's beginning to its end. Throws
// platform::Failure when the system has no zlib to load.
class ZlibLibrary {
 public:
  ZlibLibrary();
#ifdef _WIN32
  ~ZlibLibrary() = default;  // nothing was loaded
#else
  ~ZlibLibrary();
#endif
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
  [[maybe_unused]] void* handle_ = nullptr;  // what was loaded, where anything was
};

}  // namespace archives
