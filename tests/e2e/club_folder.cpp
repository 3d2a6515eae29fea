// teewise_club_folder FOLDER COURSES: lays out a set-up club folder for the end-to-end
// runs, the settings file and a course file of COURSES courses written by the
// programs' own codecs, over this machine's files (Linux's, or Windows' under Wine).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/native_files.h"
#include "settings/settings.h"
#include "tests/support/listing_bytes.h"
#include "tools/sample_club/club_settings.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("Usage: teewise_club_folder FOLDER COURSES\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const int courses = std::atoi(argv[2]);
  const auto native_files = platform::OpenNativeFiles(folder);
  platform::FileSystem& files = *native_files;
  settings::WriteSettingsFile(files, sample_club::DefaultClubSettings());
  std::ofstream out(folder + "/ITEM.002", std::ios::binary | std::ios::trunc);
  for (int number = 1; number <= courses; ++number) {
    const auto record = course::EncodeCourseRecord(test_support::ListedCourse(number));
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
  return out ? 0 : 1;
}
