#pragma once
// Archives made by hand, byte by byte, with whatever a hostile or a careless writer puts
// in them (paths, links, folders, pipes), for the readers of both machines: a
// gzip-compressed POSIX ustar and a zip of stored members made by Unix's rules.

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
// A zip has no hard links: one is written as the plain file it names.
std::string ZipOf(const std::vector<Entry>& entries);

}  // namespace data_test
