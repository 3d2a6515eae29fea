#include "course/course_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "club_folder/names.h"
#include "course/stopped_work.h"
#include "kit/window.h"

using namespace kit::colour;

namespace course {

namespace {

// Binary search over the index; leaves FoundPosition where it stopped.
int SearchIndex(CourseProgram& program, std::string_view key) {
  int low = 1;
  int high = program.CourseCount;
  while (low <= high) {
    int position = (low + high) / 2;
    program.FoundPosition = position;
    std::string candidate = IndexedId(program, position);
    // Byte comparison by character code; a text that begins the other sorts first.
    int order = key.compare(candidate);
    if (order == 0) return position;
    if (order > 0) {
      low = position + 1;
    } else {
      high = position - 1;
    }
  }
  return 0;
}

}  // namespace

void BuildIndex(CourseProgram& program) {
  auto& files = program.platform().files;
  auto& kit = program.kit;
  files.CloseAll();
  program.CourseFile = 0;
  // One course program at a time works on a folder's course files. A restore or a
  // purge stopped by a kill or a power cut is completed or taken back, and what a
  // program was writing under a temporary name goes, before the course file is counted.
  files.LockFolder();
  SettleStoppedWork(files);
  program.CourseFile = files.OpenRecords(kCourseFileName, kRecordLength);
  const std::int64_t records = files.Length(program.CourseFile) / kRecordLength;
  program.CourseFileRecords = records;
  program.CourseCount = static_cast<int>(std::min<std::int64_t>(records, kIndexRoom));
  program.CourseIndex.assign(static_cast<std::size_t>(program.CourseCount), CourseIndexEntry{});

  if (program.CourseCount > 0) {
    kit::HideCursor(kit);
    if (program.ShowIndexMessages) {
      kit::PutText(kit, {.row = 16, .left = 16, .right = 64}, {kLightMagenta, kBlue},
                   " Sorting by Password and building the index...");
      kit::SetColours(kit, kLightCyan, kBlue);
    }
    // The whole file in one read: a read a record would cost the start a system call
    // each. The identifiers are taken as they stand in the records; the buffer is left
    // holding the last course, as reading them one by one leaves it.
    // Left unset until the read fills it: a hundred kilobytes cleared first would cost
    // the start as much as the read itself.
    const std::size_t size = static_cast<std::size_t>(program.CourseCount) * kRecordLength;
    const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    const std::span whole(bytes.get(), size);
    files.ReadRecords(program.CourseFile, 1, whole);
    for (int i = 1; i <= program.CourseCount; ++i) {
      const auto record = std::span(whole).subspan(static_cast<std::size_t>(i - 1) * kRecordLength, kRecordLength);
      CourseIndexEntry& entry = IndexEntry(program, i);
      entry.RecordNumber = static_cast<std::int16_t>(i);
      std::memcpy(entry.CourseId.data(), record.data() + kIdAt, kIdWidth);
    }
    program.CourseBuffer = DecodeCourseRecord(std::span(whole).last<kRecordLength>());
    SortIndex(program);
    if (program.ShowIndexMessages) {
      kit::SetColours(kit, kLightMagenta, kBlue);
      kit::PutText(kit, {.row = 18, .left = 18, .right = 72}, {kLightMagenta, kBlue},
                   " " + std::to_string(program.CourseCount) + " records have been sorted and indexed.");
      kit::SetColours(kit, kLightCyan, kBlue);
    }
  }
  kit::ShowCursor(kit);
  program.ShowIndexMessages = false;
}

std::string BeyondRoomMessage(std::int64_t records) {
  return " COURSE.DAT holds " + std::to_string(records) + " courses: only the first " + std::to_string(kIndexRoom) +
         " can be reached !";
}

void SortIndex(CourseProgram& program) {
  SortIndexEntries(std::span(program.CourseIndex).first(static_cast<std::size_t>(program.CourseCount)));
}

std::string IndexedId(CourseProgram& program, int position) {
  const auto& id = IndexEntry(program, position).CourseId;
  return std::string(TrimTrailingBlanks(std::string_view(id.data(), id.size())));
}

bool IndexHolds(CourseProgram& program, std::string_view key) { return SearchIndex(program, key) != 0; }

bool FindCourse(CourseProgram& program, std::string_view key, CourseRecord& buffer) {
  int position = SearchIndex(program, key);
  if (position == 0) return false;
  ReadCourseRecord(program, IndexEntry(program, position).RecordNumber, buffer);
  return true;
}

void ReadCourseRecord(CourseProgram& program, int record_number, CourseRecord& buffer) {
  RecordBytes bytes{};
  program.platform().files.ReadRecord(program.CourseFile, record_number, bytes);
  buffer = DecodeCourseRecord(bytes);
}

void WriteCourseRecord(CourseProgram& program, int record_number, const CourseRecord& buffer) {
  RecordBytes bytes = EncodeCourseRecord(buffer);
  program.platform().files.WriteRecord(program.CourseFile, record_number, bytes);
}

}  // namespace course
