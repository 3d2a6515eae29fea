#pragma once
// Archives made by hand, byte by byte, with whatever a hostile or a careless writer puts
// in them (paths, links, folders, pipes), for the readers of both machines: a
// gzip-compressed POSIX ustar and a zip of stored members made by Unix's rules.

#include <cstdint>
#include <string>
#include <vector>

namespace data_test {

enum class EntryType { kFile, kLink, kHardLink, kFolder, kPipe };

struct Entry {
  std::string name;
  EntryType type = EntryType::kFile;
  std::string bytes;
  std::string link;  // the target of a link, or the file a hard link stands for
};

Entry File(const std::string& name, const std::string& bytes);
Entry Link(const std::string& name, const std::string& target);
Entry HardLink(const std::string& name, const std::string& target);
Entry Special(const std::string& name, EntryType type);

std::string TarGzOf(const std::vector<Entry>& entries);

// One member of a ustar laid out by hand: its header of type `type` ('x' for a pax
// header), with `prefix` in the header's prefix field, and its bytes padded to whole
// blocks.
std::string TarBlocksOf(const std::string& name, char type, const std::string& bytes,
                        std::int64_t modified = 661'000'000, const std::string& prefix = "");
// A pax header's record "LENGTH KEY=VALUE\n", its length counting itself.
std::string PaxRecord(const std::string& key, const std::string& value);
// The tar of `blocks` (members laid out by TarBlocksOf) with its end, gzip-compressed.
std::string TarGzOfBlocks(const std::string& blocks);
std::string GzipOf(const std::string& bytes);

// Tars as other writers lay them out. A pax header before the first member alone, which
// gives it its name, its size (3 bytes) and its time to the half second; the second
// member, "ITEM.003" of 600 bytes at 661000200, has only its own header.
std::string TarWithPaxOnTheFirstMember();
// "ITEM.002" in the header's prefix field "club", as a ustar writer splits a long path.
std::string TarWithPrefix();
// A zip has no hard links: one is written as the plain file it names.
std::string ZipOf(const std::vector<Entry>& entries);

}  // namespace data_test
