#pragma once
// The names of the club folder the programs of the suite know: the club's own files
// ("ITEM." and three digits, as the DOS programs named them), the backups that the data
// command writes, and the temporary names under which the programs write such a file
// whole before it takes its name. A program stopped between the two leaves the
// temporary file behind. The backup, the restore and the check go by these names alone.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace club_folder {

// The backups of the club: "TEEWISE-", the moment, and the extension of the format of
// the machine that wrote it, ".tar.gz" on Linux and ".zip" on Windows; a club folder
// shared by both knows the backups of either.
inline constexpr std::string_view kBackupPrefix = "TEEWISE-";
inline constexpr std::string_view kBackupSuffixes[] = {".tar.gz", ".zip"};
// What a backup's name ends in while its archive is written in the club folder, before
// it takes the name (the restore's archive of the files it replaces).
inline constexpr std::string_view kUnfinishedSuffix = ".part";

// "ITEM." and three digits: the courses, the settings, the archive and the purge's
// work files. Nothing else is a club file, so that a backup takes no other file of the
// folder and a restore writes none.
bool IsClubFileName(std::string_view name);
bool IsBackupName(std::string_view name);

// A temporary file of a club file or of a backup, or a backup not yet named, left by a
// program that stopped before it renamed the file; or a copy that a restore wrote.
bool IsLeftoverName(std::string_view name);

// The name under which a restore writes the backup's file `name`, or under which the
// folder's own steps aside, at attempt `attempt`: "ITEM.002.~restore.0". It is no
// temporary name of a text file's replace, so that no program clears it but the holder
// of the folder lock, after it has settled a restore cut short.
std::string RestoreCopyName(std::string_view name, int attempt);

// Removes the leftovers from the folder. Only the holder of the folder lock may: every
// program that writes a club file or a backup there under a temporary name holds it.
void RemoveLeftovers(platform::FileSystem& files);

}  // namespace club_folder
