#pragma once
// The settings file "ITEM.003" in the current folder: read by the course program at
// start, tested for by the start-up program at start, and written by the start-up
// program when it leaves after a first run.

#include "platform/files.h"
#include "startup/settings/settings_codec.h"
#include "startup/settings/system_settings.h"

namespace settings {

inline constexpr const char* kSettingsFileName = "ITEM.003";

// The file holds the manager access key, which its format can only scramble: it is
// never readable by others, only by the owner and the club folder's group.
inline constexpr unsigned kSettingsFileMode = 0660;

// The settings of the file. Failure 53 when it is missing; failure 62 when it ends
// within a group of 17 items or is damaged, and then nothing is returned.
SystemSettings ReadSettings(platform::FileSystem& files);

// Replaces the file with the one line of `settings`, atomically, so that a failure
// part way never leaves half a file where a good one stood. Failures of the write
// reach the caller as numbered failures.
void WriteSettingsFile(platform::FileSystem& files, const SystemSettings& settings);

// Whether the file holds settings (a first item that is not empty before its end).
// Failure 53 when it is missing.
bool SettingsPresent(platform::FileSystem& files);

}  // namespace settings
