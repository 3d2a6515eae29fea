/*
 * Lets members held in memory go through the same packing as files: each is wrapped as a source
 * that reads from its own bytes, and the parts given out are joined into one string.
 */
#include "archive/archive_format.h"

#include <algorithm>

namespace archives {

MemberSource SourceOf(const ArchiveMember& member) {
  MemberSource source;
  source.header = {member.name, "", member.mode, member.modified, member.modified_nanoseconds};
  source.size = static_cast<std::int64_t>(member.bytes.size());
  source.read = [&bytes = member.bytes](std::int64_t offset, std::size_t most) {
    // An offset past the end is brought back to it, where substr gives an empty part instead of
    // throwing.
    const auto from = std::min(static_cast<std::size_t>(offset), bytes.size());
    return bytes.substr(from, most);
  };
  return source;
}

std::string PackInMemory(const ArchiveFormat& format, const std::vector<ArchiveMember>& members) {
  std::vector<MemberSource> sources;
  sources.reserve(members.size());
  for (const auto& member : members) sources.push_back(SourceOf(member));
  std::string bytes;
  format.Pack(sources, [&bytes](std::string_view part) { bytes.append(part); });
  return bytes;
}

}  // namespace archives
