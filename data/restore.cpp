#include "data/restore.h"

#include <algorithm>
#include <string>

#include "club_folder/names.h"
#include "course/restore_record.h"
#include "course/stopped_work.h"
#include "data/backup.h"
#include "data/club_files.h"
#include "platform/failure.h"
#include "settings/settings.h"

namespace data {

namespace {

// One archive holds at most every name of the club's files.
constexpr std::size_t kMostMembers = 1000;
// The archive of what the folder held is the club's, as a backup in the folder is.
constexpr unsigned kKeptArchiveMode = 0660;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

[[noreturn]] void RefuseArchive(const std::string& reason) { throw RestoreRefused{1, reason, true}; }

const char* KindText(archives::MemberKind kind) {
  switch (kind) {
    case archives::MemberKind::kLink: return "a link";
    case archives::MemberKind::kHardLink: return "a hard link";
    case archives::MemberKind::kFolder: return "a folder";
    default: return "a special file";
  }
}

// The club's files of the archive, or the refusal of an archive that holds anything
// else: no path, no link, no name outside the club folder, no name twice.
std::vector<archives::ArchiveMember> ClubFilesOf(const archives::ArchiveFormat& format, const std::string& bytes) {
  std::vector<archives::UnpackedMember> unpacked;
  try {
    unpacked = format.Unpack(bytes, {kMostMembers, kArchiveRoom});
  } catch (const archives::ArchiveUnreadable& unreadable) {
    RefuseArchive(std::string("is no backup that MODD can read (") + unreadable.what() + ")");
  }
  std::vector<archives::ArchiveMember> members;
  for (auto& item : unpacked) {
    // A tar names a folder with a slash at its end.
    if (item.kind == archives::MemberKind::kFolder && item.member.name.ends_with('/')) item.member.name.pop_back();
    const std::string& name = item.member.name;
    if (name.find_first_of("/\\") != std::string::npos) {
      RefuseArchive("holds " + Quoted(name) + ", a path: a backup holds the club's files alone, outside any folder");
    }
    if (item.kind != archives::MemberKind::kFile) {
      RefuseArchive("holds " + Quoted(name) + ", which is " + KindText(item.kind) + ", not one of the club's files");
    }
    // The record of a restore under way names the club's files of this folder's
    // restore alone; restored, it would be taken for one.
    if (name == course::kRestoreRecordFileName) {
      RefuseArchive("holds " + Quoted(name) + ", the record of a restore under way, which no backup holds");
    }
    if (!club_folder::IsClubFileName(name)) {
      RefuseArchive("holds " + Quoted(name) + ", which is not one of the club's files (ITEM. and three digits)");
    }
    if (std::any_of(members.begin(), members.end(), [&](const auto& member) { return member.name == name; })) {
      RefuseArchive("holds " + Quoted(name) + " twice");
    }
    // What no program of the suite would read is not put back in the folder either.
    if (const auto most = MostBytesOf(name); most && item.member.bytes.size() > *most) {
      RefuseArchive("holds " + Quoted(name) + " of " + std::to_string(item.member.bytes.size()) +
                    " bytes, longer than such a file can be");
    }
    members.push_back(std::move(item.member));
  }
  if (members.empty()) RefuseArchive("holds none of the club's files");
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return members;
}

// The mode a restored file gets: its own, but never one the programs could not read and
// write, nor more than they give the file. A file of a zip that kept no mode (made by
// DOS or Windows tools) gets what a new file of its read-only attribute gets here, as
// an unzip gives it: its 0666 is no owner's choice, and would let every user write it.
unsigned ModeOf(platform::FileSystem& files, const archives::ArchiveMember& member) {
  const unsigned most = member.name == settings::kSettingsFileName ? settings::kSettingsFileMode : 0666u;
  const unsigned mode = member.mode_kept ? member.mode : files.NarrowedByUmask(member.mode);
  return (mode | 0600u) & most;
}

// The name of the archive of what the folder held: the first of the clock's second that
// is free, with its unfinished name free too.
std::string KeptArchiveName(platform::FileSystem& files, platform::Clock& clock, const std::string& extension) {
  for (int attempt = 1;; ++attempt) {
    std::string name = BackupName(clock, attempt, extension);
    if (!files.Exists(name) && !files.Exists(name + std::string(club_folder::kUnfinishedSuffix))) return name;
    if (attempt == kBackupNameAttempts) {
      throw platform::Failure(pc::error::kFileAlreadyExists, "no free name for the archive of the club's files");
    }
  }
}

// The first temporary name of `name` that is free, from `attempt` on; the number of the
// attempt that found it in `attempt`.
std::string FreeTemporaryName(platform::FileSystem& files, const std::string& name, int& attempt) {
  for (;; ++attempt) {
    std::string temporary = club_folder::RestoreCopyName(name, attempt);
    if (!files.Exists(temporary)) return temporary;
  }
}

// Removes the files a restore wrote before its record, by the removal that raises
// nothing: what it cannot remove has a temporary name, which the next start clears.
void RemoveWritten(platform::FileSystem& files, const std::vector<std::string>& written) {
  files.RemoveLeftovers(
      [&written](std::string_view entry) { return std::find(written.begin(), written.end(), entry) != written.end(); });
  try {
    if (!written.empty()) files.FlushFolder();
  } catch (const platform::Failure&) {
    // The failure that stopped the restore is the one told.
  }
}

// The archive's bytes, no more of them than a backup can take.
std::string ReadArchive(platform::FileSystem& files, const std::string& archive) {
  std::string bytes = files.ReadText(archive, kArchiveRoom + 1);
  if (bytes.size() > kArchiveRoom) {
    RefuseArchive("is larger than " + std::to_string(kArchiveRoom) + " bytes, more than a backup of the club's files");
  }
  return bytes;
}

// The club's files the folder holds, read whole to be kept and, should the restore fail
// part way, written back: refused when one is a link or no plain file, longer than such
// a file can be, or when together they are more than a restore can hold.
std::vector<archives::ArchiveMember> HeldClubFiles(platform::FileSystem& files) {
  const ClubFiles club = ListClubFiles(files);
  if (!club.skipped.empty()) {
    const platform::FolderEntry& entry = club.skipped.front();
    throw RestoreRefused{pc::error::kPathFileAccessError,
                         entry.name + " " + WhySkipped(entry) + ": nothing restored (error 75)"};
  }
  if (!club.oversized.empty()) {
    throw RestoreRefused{
        1, club.oversized.front() + " is longer than such a file can be: nothing restored; MODD check tells more"};
  }
  std::int64_t total = 0;
  for (const auto& file : club.files) total += file.size;
  if (total > static_cast<std::int64_t>(kArchiveRoom)) {
    throw RestoreRefused{1, "the club's files hold " + std::to_string(total) + " bytes, more than the " +
                                std::to_string(kArchiveRoom) + " a restore keeps while it works: nothing restored"};
  }
  std::vector<archives::ArchiveMember> held;
  for (const auto& file : club.files) {
    archives::ArchiveMember member = file.header;
    member.bytes = file.read(0, static_cast<std::size_t>(file.size));
    held.push_back(std::move(member));
  }
  return held;
}

}  // namespace

Restored RestoreBackup(platform::FileSystem& files, platform::Clock& clock, const archives::ArchiveFormat& format,
                       const std::string& archive) {
  files.LockFolder();
  // A purge or a restore cut short is settled before anything is read: the files the
  // restore keeps and replaces are then whole.
  course::SettleStoppedWork(files);
  const std::vector<archives::ArchiveMember> wanted = ClubFilesOf(format, ReadArchive(files, archive));
  const std::vector<archives::ArchiveMember> held = HeldClubFiles(files);

  Restored restored;
  for (const auto& file : held) restored.kept_files.push_back(file.name);
  std::vector<std::string> names;
  names.reserve(held.size() + wanted.size());
  for (const auto& file : held) names.push_back(file.name);
  for (const auto& member : wanted) names.push_back(member.name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  auto in_backup = [&](const std::string& name) -> const archives::ArchiveMember* {
    const auto found =
        std::find_if(wanted.begin(), wanted.end(), [&](const auto& member) { return member.name == name; });
    return found == wanted.end() ? nullptr : &*found;
  };

  // Everything the restore writes reaches the disk first under names of its own, the
  // club's files untouched: what the folder held, packed, and each of the backup's files
  // with its mode and time. A failure here takes away what was written.
  course::RestorePlan plan;
  std::vector<std::string> written;
  try {
    if (!held.empty()) {
      plan.kept = KeptArchiveName(files, clock, format.Extension());
      plan.kept_unfinished = plan.kept + std::string(club_folder::kUnfinishedSuffix);
      files.WriteNewText(plan.kept_unfinished, archives::PackInMemory(format, held), kKeptArchiveMode, std::nullopt);
      written.push_back(plan.kept_unfinished);
    }
    for (const auto& name : names) {
      course::RestoreSwap swap{name, "", ""};
      int attempt = 0;
      if (const archives::ArchiveMember* member = in_backup(name)) {
        swap.incoming = FreeTemporaryName(files, name, attempt);
        files.WriteNewText(swap.incoming, member->bytes, ModeOf(files, *member),
                           platform::FileTime{member->modified, member->modified_nanoseconds});
        written.push_back(swap.incoming);
        ++attempt;
        restored.restored.push_back(name);
      } else {
        restored.removed.push_back(name);
      }
      swap.outgoing = FreeTemporaryName(files, name, attempt);
      plan.swaps.push_back(std::move(swap));
    }
    files.FlushFolder();
  } catch (const platform::Failure&) {
    RemoveWritten(files, written);
    throw;
  }

  // Then the record of the swaps, and the swaps: from the record on, a stop leaves the
  // restore to the next program that takes the folder, and a failure takes it back.
  try {
    course::WriteRestoreRecord(files, plan);
    course::CompleteRestore(files, plan);
  } catch (const platform::Failure& failure) {
    try {
      course::TakeBackRestore(files, plan);
    } catch (const platform::Failure&) {
      throw RestoreCutShort{failure.number(), failure.what(), plan.kept};
    }
    throw;
  }
  restored.kept = plan.kept;
  return restored;
}

}  // namespace data
