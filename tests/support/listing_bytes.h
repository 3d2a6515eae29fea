#pragma once
// The bytes the course program sends its printer for a listing of `count` courses, made
// by its own listing code: what the virtual printer's tests and benchmark print.

#include <cstdio>
#include <string>

#include "course/course_record.h"
#include "course/listing_lines.h"
#include "tools/sample_club/club_settings.h"

namespace test_support {

// Course `number`'s name, as the listing of ListingBytes prints it.
inline std::string ListedCourseName(int number) { return "PALMETTO DUNES COURSE " + std::to_string(number); }

// Course `number` (identifier "0001" for 1), every field filled.
inline course::CourseRecord ListedCourse(int number) {
  char id[16];
  std::snprintf(id, sizeof id, "%04d", number);
  course::CourseRecord record;
  course::LSet(record.CourseId, course::kIdWidth, id);
  course::LSet(record.RecordDate, course::kDateWidth, "04-11-1991");
  course::LSet(record.CourseName, course::kNameWidth, ListedCourseName(number));
  course::LSet(record.CourseLocation, course::kLocationWidth, "HILTON HEAD ISLAND, SC");
  record.TeeCount = 6;
  record.Ratings = {68.8f, 70.1f, 71.4f, 72.0f, 73.3f, 74.6f};
  return record;
}

// 'E' for elite, 'C' for condensed; the courses are numbered from 1 in identifier order.
inline std::string ListingBytes(char mode, int count) {
  const auto settings = sample_club::DefaultClubSettings();
  std::string bytes = course::ModeCodes(mode) + course::HeadingLine(settings.ProgramTitle, settings.HomeLocation);
  for (int number = 1; number <= count; ++number) bytes += course::CourseBlock(ListedCourse(number), "12-23-2026");
  return bytes;
}

}  // namespace test_support
