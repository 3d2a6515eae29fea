#pragma once
// The program-wide data of the course program, one object per run, passed to every
// procedure. Nothing of the course program lives anywhere else.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "course/course_record.h"
#include "kit/kit.h"
#include "platform/platform.h"
#include "settings/settings.h"

namespace course {

// The index keeps positions 1 to CourseCount; it grows with the file up to this room,
// the most courses for which every line of the screens still fits its span.
inline constexpr int kIndexRoom = 999;

struct CourseIndexEntry {
  std::int16_t RecordNumber = 0;
  std::array<char, kIdWidth> CourseId{};
};

struct CourseProgram {
  explicit CourseProgram(platform::Platform& machine) : kit(machine, kit::Program::kCourse) {}

  platform::Platform& platform() { return kit.platform; }

  kit::Kit kit;
  std::string ExtendedKeyPrefix;
  settings::SystemSettings Settings;

  CourseRecord CourseBuffer;
  std::vector<CourseIndexEntry> CourseIndex;  // entry i at CourseIndex[i - 1]
  int CourseCount = 0;
  // The records the course file holds, those past the index's room too; the main menu
  // tells once a run when there are more than the index keeps.
  std::int64_t CourseFileRecords = 0;
  bool BeyondRoomTold = false;
  int FoundPosition = 0;
  int BrowsePosition = 0;
  bool ShowIndexMessages = false;
  std::array<float, kRatingCount> WorkRatings{};

  int CourseFile = 0;  // file number of "ITEM.002" while it is open
};

// Entry `position` (from 1) of the index.
inline CourseIndexEntry& IndexEntry(CourseProgram& program, int position) {
  return program.CourseIndex.at(static_cast<std::size_t>(position - 1));
}

}  // namespace course
