/*
 * Makes a folder with a random name, lets a test read and write files in it by name, and deletes
 * the whole tree when the object goes. The constructor either sets the path or throws, so the
 * other methods and the destructor work on a folder that was really made. Read and Write throw on
 * failure, while cleanup drops its errors.
 */
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace test_support {

TempFolder::TempFolder(const std::string& base) {
  // A name nobody has taken: creating the folder fails when it exists already.
  std::random_device seed;
  std::mt19937_64 names(seed());
  const std::filesystem::path root =
      base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = root / ("teewise-" + std::to_string(names() % 1000000000));
    std::error_code failed;
    // False without an error means that the name is taken, and the loop draws another; a real
    // error ends the search at once.
    if (std::filesystem::create_directory(candidate, failed)) {
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, failed);
      path_ = candidate.generic_string();
      return;
    }
    if (failed) throw std::runtime_error("cannot make a temporary folder: " + failed.message());
  }
  throw std::runtime_error("no free temporary folder name");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have taken the owner's rights away, and without them the folder could not be listed
  // and emptied.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

bool TempFolder::Exists(const std::string& name) const {
  std::error_code ignored;
  // The link itself is looked at, so a link to a missing target still counts as existing.
  return std::filesystem::symlink_status(PathOf(name), ignored).type() != std::filesystem::file_type::not_found;
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + name);
}

std::string MemoryBackedBase() {
  // Linux's folder in memory is open to every user where it is there at all; other
  // machines have none.
  std::error_code failed;
  const std::filesystem::file_status status = std::filesystem::status("/dev/shm", failed);
  const bool open_to_all =
      (status.permissions() & std::filesystem::perms::others_write) != std::filesystem::perms::none;
  return !failed && std::filesystem::is_directory(status) && open_to_all ? "/dev/shm" : "";
}

}  // namespace test_support
