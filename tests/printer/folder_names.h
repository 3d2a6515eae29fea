#pragma once
// What a folder holds, for tests that a printer's write or check left nothing behind.

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

namespace printer_test {

// The names in `path`, sorted, without "." and ".."; none when it cannot be read.
inline std::vector<std::string> NamesIn(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* folder = opendir(path.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace printer_test
