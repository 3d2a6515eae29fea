/*
 * Fills the table of zlib functions that packing and unpacking call through, looked up by name in
 * the shared library.
 */
#include "archive/zlib_library.h"

#include <string>

#include "platform/failure.h"

namespace archives {

namespace {

[[noreturn]] void Unavailable(const std::string& why) { throw platform::Failure(pc::error::kFileNotFound, why); }

}  // namespace

ZlibLibrary::ZlibLibrary() : library_("zlib", "libz.so.1", Unavailable) {
  // zlib's deflateInit2 and inflateInit2 are macros; the library exports the functions with the
  // underscore.
  library_.Find("deflateInit2_", deflate_init2);
  library_.Find("inflateInit2_", inflate_init2);
  library_.Find("deflate", deflate);
  library_.Find("deflateEnd", deflate_end);
  library_.Find("inflate", inflate);
  library_.Find("inflateEnd", inflate_end);
  library_.Find("crc32", crc32);
}

}  // namespace archives
