/*
 * Sorts the names of the folder by their text alone, without opening a file. The leftover test
 * builds on the club file and backup tests: it takes off a mark or an ending and asks them about
 * the rest. RemoveLeftovers hands that test to the file system.
 */
#include "club_folder/names.h"

#include <algorithm>

#include "platform/replace_temporaries.h"

namespace club_folder {

namespace {

constexpr std::string_view kClubFilePrefix = "ITEM.";
constexpr std::size_t kExtensionLength = 3;

constexpr std::string_view kRestoreCopyMark = ".~restore.";

bool IsRestoreCopyName(std::string_view name) {
  // "ITEM.002.~restore.0" splits into "ITEM.002" and the attempt "0".
  const std::size_t mark = name.find(kRestoreCopyMark);
  if (mark == std::string_view::npos || !IsClubFileName(name.substr(0, mark))) return false;
  const std::string_view attempt = name.substr(mark + kRestoreCopyMark.size());
  // all_of holds for an empty range, so a missing attempt number is refused separately.
  return !attempt.empty() && std::all_of(attempt.begin(), attempt.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsUnfinishedBackupName(std::string_view name) {
  return name.ends_with(kUnfinishedSuffix) && IsBackupName(name.substr(0, name.size() - kUnfinishedSuffix.size()));
}

}  // namespace

bool IsClubFileName(std::string_view name) {
  if (!name.starts_with(kClubFilePrefix)) return false;
  const std::string_view extension = name.substr(kClubFilePrefix.size());
  return extension.size() == kExtensionLength &&
         std::all_of(extension.begin(), extension.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBackupName(std::string_view name) {
  for (const std::string_view suffix : kBackupSuffixes) {
    // Strictly longer, so "TEEWISE-.zip", with nothing between prefix and suffix, is no backup.
    if (name.size() > kBackupPrefix.size() + suffix.size() && name.starts_with(kBackupPrefix) &&
        name.ends_with(suffix)) {
      return true;
    }
  }
  return false;
}

bool IsLeftoverName(std::string_view name) {
  if (IsUnfinishedBackupName(name) || IsRestoreCopyName(name)) return true;
  const auto base = platform::TemporaryBaseOf(name);
  return base && (IsClubFileName(*base) || IsBackupName(*base) || IsUnfinishedBackupName(*base));
}

std::string RestoreCopyName(std::string_view name, int attempt) {
  // A negative `attempt` would put in a minus sign, and IsRestoreCopyName, which takes digits
  // alone, would not know the copy.
  return std::string(name) + std::string(kRestoreCopyMark) + std::to_string(attempt);
}

void RemoveLeftovers(platform::FileSystem& files) { files.RemoveLeftovers(IsLeftoverName); }

}  // namespace club_folder
