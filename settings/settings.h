#pragma once
// The settings file "ITEM.003" in the current folder: read by the course program at
// start, tested for by the start-up program at start, and written by the start-up
// program when its setup is accepted and when it is left after a first run.

#include <cstddef>

#include "platform/files.h"
#include "settings/settings_codec.h"
#include "settings/system_settings.h"

namespace settings {

inline constexpr const char* kSettingsFileName = "ITEM.003";

// The file holds the manager access key, which its format can only scramble: it is
// never readable by others, only by the owner and the club folder's group.
inline constexpr unsigned kSettingsFileMode = 0660;

// More than any settings file holds: one line of 17 items is some 250 bytes, and a
// file a few lines long is still well within it.
inline constexpr std::size_t kMostSettingsBytes = 4096;

// The settings of the file. Failure 53 when it is missing, or when it holds items
// that are all empty (as a stray quote leaves it); failure 62 when it ends within a
// group of 17 items, is damaged or is longer than kMostSettingsBytes, and then
// nothing is returned. A file of nothing or of line ends only gives empty settings.
SystemSettings ReadSettings(platform::FileSystem& files);

// Replaces the file with the one line of `settings`, atomically, so that a failure
// part way never leaves half a file where a good one stood. Failures of the write
// reach the caller as numbered failures.
void WriteSettingsFile(platform::FileSystem& files, const SystemSettings& settings);

// Whether the file holds the settings of a finished setup: a first item that is not
// empty before its end, and, when the file reads as settings, every item filled (see
// IsComplete). A file a setup left unfinished, or of nothing but empty items, holds
// none; a damaged file (one longer than kMostSettingsBytes too) counts as settings.
// Failure 53 when it is missing.
bool SettingsPresent(platform::FileSystem& files);

// Whether the file could be written: raises the failure a write would meet in a
// folder where it cannot be created (70 for one without the rights).
void CheckSettingsWritable(platform::FileSystem& files);

// Removes the temporary files a write stopped before its rename left in the folder;
// they hold the manager access key.
void RemoveWriterLeftovers(platform::FileSystem& files);

}  // namespace settings
