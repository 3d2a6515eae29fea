#pragma once
// The members of an archive file by name, with their bytes, read by a reader other than
// the data command's own where the machine has one (libarchive on Linux; on Windows the
// data command's own, and the end-to-end runs read its zips with Python and unzip).

#include <map>
#include <string>

namespace data_test {

std::map<std::string, std::string> ArchiveMembers(const std::string& path);

}  // namespace data_test
