#pragma once
// The names of the club folder the programs of the suite know: the club's own files
// ("ITEM." and a DOS extension), the backups that the data command writes, and the
// temporary names under which the programs write such a file whole before it takes its
// name. A program stopped between the two leaves the temporary file behind.

#include <string_view>

#include "platform/files.h"

namespace course {

// The backups of the club: "TEEWISE-", the moment, ".tar.gz".
inline constexpr std::string_view kBackupPrefix = "TEEWISE-";
inline constexpr std::string_view kBackupSuffix = ".tar.gz";

// "ITEM." and an extension of one to three characters, as DOS names them.
bool IsClubFileName(std::string_view name);
bool IsBackupName(std::string_view name);

// A temporary file of a club file or of a backup, left by a program that stopped
// before it renamed the file.
bool IsLeftoverName(std::string_view name);

// Removes the leftovers from the folder. Only the holder of the folder lock may: every
// program that writes a club file or a backup there under a temporary name holds it.
void RemoveLeftovers(platform::FileSystem& files);

}  // namespace course
