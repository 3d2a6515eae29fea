#include "data/restore.h"

#include <algorithm>
#include <string>

#include "club_folder/names.h"
#include "data/backup.h"
#include "data/club_files.h"
#include "platform/failure.h"
#include "settings/settings.h"

namespace data {

namespace {

// One archive holds at most every name of the club's files.
constexpr std::size_t kMostMembers = 1000;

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
// write, nor more than they give the file.
unsigned ModeOf(const archives::ArchiveMember& member) {
  const unsigned most = member.name == settings::kSettingsFileName ? settings::kSettingsFileMode : 0666u;
  return (member.mode | 0600u) & most;
}

void RemoveQuietly(platform::FileSystem& files, const std::string& name) {
  try {
    files.Remove(name);
    files.FlushFolder();
  } catch (const platform::Failure&) {
    // Left for the user, who is told of the archive in any case.
  }
}

// Packs `members` into a new archive in the club folder, through `files` like every
// other step, under the first name of the clock's second that is free.
std::string KeepAsArchive(platform::FileSystem& files, platform::Clock& clock, const archives::ArchiveFormat& format,
                          const std::vector<archives::ArchiveMember>& members) {
  const std::string work = BackupName(clock, 1, format.Extension()) + std::string(club_folder::kUnfinishedSuffix);
  files.ReplaceText(work, archives::PackInMemory(format, members), 0660);
  std::string name;
  try {
    for (int attempt = 1; name.empty(); ++attempt) {
      const std::string candidate = BackupName(clock, attempt, format.Extension());
      try {
        files.Rename(work, candidate);  // never over an archive that is there
        name = candidate;
      } catch (const platform::Failure& failure) {
        if (failure.number() != pc::error::kFileAlreadyExists || attempt == kBackupNameAttempts) throw;
      }
    }
    files.FlushFolder();
  } catch (const platform::Failure&) {
    RemoveQuietly(files, name.empty() ? work : name);
    throw;
  }
  return name;
}

// A step of the restore: the file it replaces or removes, and what the file held (none
// when it held nothing).
struct Step {
  std::string name;
  const archives::ArchiveMember* before = nullptr;
};

// Takes every step back, the last first; whether all of them went back. A step is
// taken back even when it failed itself, as a replace can fail after its rename.
bool TakeBack(platform::FileSystem& files, const std::vector<Step>& steps) {
  bool whole = true;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    try {
      if (step->before) {
        files.ReplaceText(step->name, step->before->bytes, step->before->mode);
      } else {
        files.Remove(step->name);
      }
    } catch (const platform::Failure& failure) {
      if (step->before != nullptr || failure.number() != pc::error::kFileNotFound) whole = false;
    }
  }
  try {
    files.FlushFolder();
  } catch (const platform::Failure&) {
    whole = false;
  }
  return whole;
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
  club_folder::RemoveLeftovers(files);
  const std::vector<archives::ArchiveMember> wanted = ClubFilesOf(format, ReadArchive(files, archive));
  const std::vector<archives::ArchiveMember> held = HeldClubFiles(files);

  Restored restored;
  if (!held.empty()) {
    restored.kept = KeepAsArchive(files, clock, format, held);
    for (const auto& file : held) restored.kept_files.push_back(file.name);
  }
  auto before = [&](const std::string& name) -> const archives::ArchiveMember* {
    const auto found = std::find_if(held.begin(), held.end(), [&](const auto& file) { return file.name == name; });
    return found == held.end() ? nullptr : &*found;
  };
  auto in_backup = [&](const std::string& name) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const auto& member) { return member.name == name; });
  };

  std::vector<Step> steps;
  try {
    // The files the backup does not hold go first (a purge's leftovers among them), so
    // that a stop part way leaves no leftover beside courses it does not belong to.
    for (const auto& file : held) {
      if (in_backup(file.name)) continue;
      steps.push_back({file.name, &file});
      files.Remove(file.name);
      restored.removed.push_back(file.name);
    }
    if (!restored.removed.empty()) files.FlushFolder();
    for (const auto& member : wanted) {
      steps.push_back({member.name, before(member.name)});
      files.ReplaceText(member.name, member.bytes, ModeOf(member));
      restored.restored.push_back(member.name);
    }
  } catch (const platform::Failure& failure) {
    if (!TakeBack(files, steps)) throw RestoreCutShort{failure.number(), failure.what(), restored.kept};
    if (!restored.kept.empty()) RemoveQuietly(files, restored.kept);
    throw;
  }
  return restored;
}

}  // namespace data
