/*
 * Lists one folder as names with their kinds. ListFolder asks for the type of each name, has
 * KindOf translate it, and looks at regular files again for link count and size. Errors go through
 * Fail and end the listing, except in that second look.
 */
#include "platform/folder_entries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/failure.h"
#include "platform/posix/failures.h"

namespace platform {

namespace {

EntryKind KindOf(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::regular: return EntryKind::kRegular;
    case std::filesystem::file_type::symlink: return EntryKind::kLink;
    case std::filesystem::file_type::directory: return EntryKind::kFolder;
    default: return EntryKind::kOther;
  }
}

[[noreturn]] void Fail(const std::error_code& code, const std::string& folder) {
  // A folder that is missing, or is a file, is a path not found, not a file not found.
  const bool missing = code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory;
  throw Failure(missing ? pc::error::kPathNotFound : posix::FileFailureFromErrno(code.value()),
                "list folder " + folder + ": " + code.message());
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::error_code code;
  std::filesystem::directory_iterator entries(folder, code);
  if (code) Fail(code, folder);
  std::vector<FolderEntry> listed;
  for (auto at = std::filesystem::begin(entries); at != std::filesystem::end(entries); at.increment(code)) {
    if (code) Fail(code, folder);
    // This is the type of the name itself, so a link to a folder is listed as a link.
    const auto status = at->symlink_status(code);
    if (code) Fail(code, folder);
    FolderEntry entry{at->path().filename().string(), KindOf(status.type())};
    if (entry.kind == EntryKind::kRegular) {
      // A file removed since the folder was read counts as it was listed.
      const std::uintmax_t links = at->hard_link_count(code);
      if (!code && links > 1) entry.kind = EntryKind::kHardLink;
      const std::uintmax_t size = at->file_size(code);
      if (!code) entry.size = size;
      code.clear();
    }
    listed.push_back(std::move(entry));
  }
  // A failed increment makes the iterator equal to the end, so the loop stops as if the folder
  // were finished. Without this check a partial list would be returned.
  if (code) Fail(code, folder);
  // Directory order is unspecified. Names compare by bytes, so "Z" comes before "a".
  std::sort(listed.begin(), listed.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return listed;
}

}  // namespace platform
