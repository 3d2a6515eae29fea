/*
 * Reads the archive at a path whole into memory and unpacks it through MachineBackups into a map
 * from member name to contents.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "archive/machine_backups.h"
#include "tests/data/archive_members.h"

namespace data_test {

std::map<std::string, std::string> ArchiveMembers(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::map<std::string, std::string> members;
  for (auto& unpacked : archives::MachineBackups().Unpack(bytes.str(), {1000, std::size_t{64} << 20})) {
    // Of members that share a name, the last one stays.
    members[unpacked.member.name] = std::move(unpacked.member.bytes);
  }
  return members;
}

}  // namespace data_test
