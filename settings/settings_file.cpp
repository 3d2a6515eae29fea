#include "settings/settings.h"

#include "platform/failure.h"

namespace settings {

namespace {

// The file's content, of which no more than one byte past kMostSettingsBytes is ever
// read: a longer file is damaged, whatever follows.
std::string ReadContent(platform::FileSystem& files) {
  return files.ReadText(kSettingsFileName, kMostSettingsBytes + 1);
}

bool TooLong(const std::string& content) { return content.size() > kMostSettingsBytes; }

}  // namespace

SystemSettings ReadSettings(platform::FileSystem& files) {
  const std::string content = ReadContent(files);
  if (TooLong(content)) {
    throw platform::Failure(pc::error::kInputPastEnd, "settings file longer than settings can be");
  }
  // Items that are all empty are what a stray quote or a cut line leaves: no settings
  // were ever written there, as when the file is missing.
  if (WhatItHolds(content) == Holding::kEmptyItems) {
    throw platform::Failure(pc::error::kFileNotFound, "the settings file holds nothing but empty items");
  }
  return DecodeSettings(content);
}

void WriteSettingsFile(platform::FileSystem& files, const SystemSettings& settings) {
  // Encoded first: a number that cannot be stored fails before the file is touched.
  const std::string line = EncodeSettings(settings);
  files.ReplaceText(kSettingsFileName, line, kSettingsFileMode);
}

bool SettingsPresent(platform::FileSystem& files) {
  const std::string content = ReadContent(files);
  if (TooLong(content)) return true;  // damaged, and damage counts as settings (below)
  if (!HoldsSettings(content)) return false;
  try {
    return IsComplete(DecodeSettings(content));
  } catch (const platform::Failure& failure) {
    // Damage is no sign of a setup left unfinished: such a file counts as settings,
    // and the course program reports it.
    if (failure.number() != pc::error::kInputPastEnd) throw;
    return true;
  }
}

void CheckSettingsWritable(platform::FileSystem& files) { files.ProbeReplace(kSettingsFileName); }

void RemoveWriterLeftovers(platform::FileSystem& files) { files.RemoveReplaceLeftovers(kSettingsFileName); }

}  // namespace settings
