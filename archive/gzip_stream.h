#pragma once
// A gzip stream unpacked whole with zlib, its sums and length checked: what both readers
// of the tar backups stand on, since a reader of the tar alone would take a backup cut
// short after its last member, or damaged inside one, for a good one.

#include <cstddef>
#include <string>
#include <string_view>

#include "archive/archive_format.h"

namespace archives {

// The most that a tar of members within `limits` unpacks to: besides the members' bytes,
// a header, a pax header and padding for each, and the end.
inline std::size_t TarRoom(const UnpackLimits& limits) { return limits.bytes + (limits.members + 1) * 2048 + 20480; }

// The bytes that the gzip stream `bytes` unpacks to, no more than `most` of them.
// ArchiveUnreadable when it is no gzip stream, is cut short or damaged, unpacks to more
// than `most`, or holds more than a writer's padding of zeros after its end.
std::string UnpackGzip(std::string_view bytes, std::size_t most);

}  // namespace archives
