#include "data/sheet/workbook_zip.h"

#include "archive/zip_archive.h"
#include "data/sheet/sheet.h"

namespace sheet {

namespace {

// The members' times say nothing of the workbook, so each gets the same, the zip's
// first: two exports of the same courses are the same bytes.
constexpr std::int64_t kZipEpoch = 315'532'800;  // 1980-01-01 00:00 UTC

std::tm ZipEpochTime(std::int64_t /*seconds*/) {
  std::tm time{};
  time.tm_year = 80;
  time.tm_mday = 1;
  return time;
}

// More than the files of a workbook of a course file's courses can unpack to, by far.
constexpr archives::UnpackLimits kWorkbookLimits{256, std::size_t{32} << 20};

}  // namespace

std::string ZippedWorkbook(const std::vector<std::pair<std::string, std::string>>& members) {
  std::vector<archives::ArchiveMember> files;
  files.reserve(members.size());
  for (const auto& [name, bytes] : members) files.push_back({name, bytes, 0644, kZipEpoch, 0});
  return archives::PackInMemory(archives::ZipFormat(&ZipEpochTime), files);
}

bool LooksZipped(std::string_view bytes) { return archives::ZipFormat(&ZipEpochTime).Recognises(bytes); }

std::map<std::string, std::string> UnzippedWorkbook(std::string_view bytes) {
  std::vector<archives::UnpackedMember> members;
  try {
    members = archives::ZipFormat(&ZipEpochTime).Unpack(bytes, kWorkbookLimits);
  } catch (const archives::ArchiveUnreadable& unreadable) {
    throw SheetUnreadable(std::string("the workbook's zip cannot be read: ") + unreadable.what());
  }
  std::map<std::string, std::string> files;
  for (auto& unpacked : members) {
    if (unpacked.kind == archives::MemberKind::kFile) files[unpacked.member.name] = std::move(unpacked.member.bytes);
  }
  return files;
}

}  // namespace sheet
