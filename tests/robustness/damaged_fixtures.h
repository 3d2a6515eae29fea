#pragma once
// The damaged club files the robustness tests lay out: course files as another program,
// a disk fault or a hand with an editor can leave them, and damaged settings files with
// what each program makes of them. Shared by every test that runs something over them.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "settings/system_settings.h"

namespace robustness_test {

struct DamagedFile {
  const char* name;
  std::string bytes;
};

void PrintTo(const DamagedFile& file, std::ostream* out);
std::vector<DamagedFile> DamagedFiles();

struct DamagedSettings {
  const char* name;
  std::string content;
  std::optional<int> course_failure;               // what the course program reports
  std::optional<settings::SystemSettings> values;  // else what it reads
  bool present;                                    // what the start-up program finds
};

void PrintTo(const DamagedSettings& file, std::ostream* out);
std::vector<DamagedSettings> DamagedSettingsFiles();

}  // namespace robustness_test
