/*
 * Sorts names in the club folder by pattern alone, and judges a temporary file by the name it was
 * to take.
 */
#include "course/club_files.h"

#include "platform/replace_temporaries.h"

namespace course {

namespace {

constexpr std::string_view kClubFilePrefix = "ITEM.";
constexpr std::size_t kLongestExtension = 3;

}  // namespace

bool IsClubFileName(std::string_view name) {
  if (!name.starts_with(kClubFilePrefix)) return false;
  const std::string_view extension = name.substr(kClubFilePrefix.size());
  // "ITEM.002" passes with "002"; "ITEM.", "ITEM.0020" and "ITEM.1.2" do not.
  return !extension.empty() && extension.size() <= kLongestExtension && extension.find('.') == std::string_view::npos;
}

bool IsBackupName(std::string_view name) {
  // More than 8 + 7 characters, so "TEEWISE-.tar.gz", with no moment between, is refused.
  return name.size() > kBackupPrefix.size() + kBackupSuffix.size() && name.starts_with(kBackupPrefix) &&
         name.ends_with(kBackupSuffix);
}

bool IsLeftoverName(std::string_view name) {
  const auto base = platform::TemporaryBaseOf(name);
  // Temporaries of any other base name are not leftovers and stay.
  return base && (IsClubFileName(*base) || IsBackupName(*base));
}

void RemoveLeftovers(platform::FileSystem& files) { files.RemoveLeftovers(IsLeftoverName); }

}  // namespace course
