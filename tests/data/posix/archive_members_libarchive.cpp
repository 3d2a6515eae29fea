/*
 * Reads the archive at a path with libarchive, which works out format and compression itself, and
 * returns the bytes of its members by name for the backup tests to compare.
 */
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include "tests/data/archive_members.h"

namespace data_test {

std::map<std::string, std::string> ArchiveMembers(const std::string& path) {
  std::map<std::string, std::string> members;
  archive* reader = archive_read_new();
  archive_read_support_filter_all(reader);
  archive_read_support_format_all(reader);
  EXPECT_EQ(archive_read_open_filename(reader, path.c_str(), 10240), ARCHIVE_OK) << path;
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
    std::string bytes(static_cast<std::size_t>(archive_entry_size(entry)), '\0');
    if (!bytes.empty()) {
      EXPECT_EQ(archive_read_data(reader, bytes.data(), bytes.size()), static_cast<la_ssize_t>(bytes.size()));
    }
    // Keyed by name, so of two members with one name the later replaces the earlier.
    members[archive_entry_pathname(entry)] = bytes;
  }
  archive_read_free(reader);
  return members;
}

}  // namespace data_test
