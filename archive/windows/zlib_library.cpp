#include "archive/zlib_library.h"

namespace archives {

// Linked in with everything else: nothing to load.
ZlibLibrary::ZlibLibrary()
    : deflate(&::deflate),
      deflate_end(&::deflateEnd),
      inflate(&::inflate),
      inflate_end(&::inflateEnd),
      crc32(&::crc32),
      deflate_init2(&::deflateInit2_),
      inflate_init2(&::inflateInit2_) {}

}  // namespace archives
