#include "startup/settings/settings.h"

namespace settings {

SystemSettings ReadSettings(platform::FileSystem& files) { return DecodeSettings(files.ReadText(kSettingsFileName)); }

void WriteSettingsFile(platform::FileSystem& files, const SystemSettings& settings) {
  // Encoded first: a number that cannot be stored fails before the file is touched.
  const std::string line = EncodeSettings(settings);
  files.ReplaceText(kSettingsFileName, line, kSettingsFileMode);
}

bool SettingsPresent(platform::FileSystem& files) { return HoldsSettings(files.ReadText(kSettingsFileName)); }

}  // namespace settings
