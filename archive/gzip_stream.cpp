/*
 * Inflates a gzip stream into one string, 16384 bytes at a time at most. What goes wrong is kept
 * as text and not thrown at once, so that the loop ends and zlib's state is released before
 * ArchiveUnreadable is raised.
 */
#include "archive/gzip_stream.h"

#include <zlib.h>

#include "archive/archive_format.h"
#include "archive/zlib_library.h"
#include "platform/failure.h"

namespace archives {

std::string UnpackGzip(std::string_view bytes, std::size_t most) {
  if (!bytes.starts_with("\x1F\x8B")) throw ArchiveUnreadable("it is not a gzip-compressed tar archive");
  const ZlibLibrary zlib;
  z_stream stream{};
  // 16 over the window's bits makes zlib take gzip's header alone and check the sum and length in
  // its trailer.
  if (zlib.InflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
    throw platform::Failure(pc::error::kOutOfMemory, "unpack archive");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string unpacked;
  int status = Z_OK;
  std::string problem;
  while (status != Z_STREAM_END && problem.empty()) {
    Bytef out[16384];
    stream.next_out = out;
    stream.avail_out = sizeof out;
    status = zlib.inflate(&stream, Z_NO_FLUSH);
    unpacked.append(reinterpret_cast<const char*>(out), sizeof out - stream.avail_out);
    // Input used up with room left in the output means that zlib waits for bytes that are not
    // there; a full output may only need another turn.
    if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) {
      problem = "it is cut short";
    } else if (status != Z_OK && status != Z_STREAM_END) {
      problem = std::string("it is damaged: ") + (stream.msg != nullptr ? stream.msg : "no gzip data");
    } else if (unpacked.size() > most) {
      problem = "it unpacks to more than " + std::to_string(most) + " bytes";
    }
  }
  // The zeros a writer pads its last block with are no more data.
  const std::string_view rest = bytes.substr(bytes.size() - stream.avail_in);
  if (problem.empty() && rest.find_first_not_of('\0') != std::string_view::npos) {
    problem = "it holds more after its end";
  }
  zlib.inflate_end(&stream);
  if (!problem.empty()) throw ArchiveUnreadable(problem);
  return unpacked;
}

}  // namespace archives
