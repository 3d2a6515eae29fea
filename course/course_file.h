#pragma once
// The course file "ITEM.002" and its index in memory: building and sorting the index,
// finding a course by identifier, and reading and writing records by number.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "course/course_program.h"

namespace course {

inline constexpr const char* kCourseFileName = "ITEM.002";
inline constexpr const char* kPurgeWorkFileName = "ITEM.020";
inline constexpr const char* kPurgeOldFileName = "ITEM.025";
inline constexpr const char* kArchiveFileName = "ITEM.990";

// Closes all files, opens the course file (created empty when missing), counts its
// records, and indexes and sorts them. Leaves the last record in CourseBuffer.
void BuildIndex(CourseProgram& program);

// What the main menu says once a run of a course file of more records than the index
// keeps: how many it holds, and that only the first kIndexRoom can be reached.
std::string BeyondRoomMessage(std::int64_t records);

// Orders index positions 1 to CourseCount by identifier: halving gaps, each sorted by
// exchange passes that stop at the last exchange. Not stable: the order it leaves equal
// identifiers in is part of the program's behaviour.
void SortIndex(CourseProgram& program);
// The same sort over any entries that carry a `CourseId` of four characters, for the
// courses of a file read outside the program.
template <class Entry>
void SortIndexEntries(std::span<Entry> entries) {
  // Positions from 1, as the passes count them.
  auto entry = [&](int position) -> Entry& { return entries[static_cast<std::size_t>(position - 1)]; };
  const int count = static_cast<int>(entries.size());
  for (int gap = count / 2; gap > 0; gap /= 2) {
    int limit = count - gap;
    int last = 0;
    do {
      last = 0;
      for (int j = 1; j <= limit; ++j) {
        Entry& low = entry(j);
        Entry& high = entry(j + gap);
        // Unsigned bytes, so that a blank sorts before every digit and letter.
        if (std::memcmp(low.CourseId.data(), high.CourseId.data(), kIdWidth) > 0) {
          std::swap(low, high);
          last = j;
        }
      }
      limit = last;
    } while (last != 0);
  }
}

// Binary search of the index for `key` (used as given: neither trimmed nor
// upper-cased), comparing it with each identifier without its trailing blanks. On a
// hit the course is read into `buffer`; FoundPosition tells where the search stopped.
bool FindCourse(CourseProgram& program, std::string_view key, CourseRecord& buffer);
// The same search without reading the course.
bool IndexHolds(CourseProgram& program, std::string_view key);

void ReadCourseRecord(CourseProgram& program, int record_number, CourseRecord& buffer);
void WriteCourseRecord(CourseProgram& program, int record_number, const CourseRecord& buffer);

// The identifier of index entry `position` without its trailing blanks.
std::string IndexedId(CourseProgram& program, int position);

}  // namespace course
