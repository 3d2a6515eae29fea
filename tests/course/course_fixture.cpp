/*
 * Builds course records, lays them out as file bytes and runs the course program over them on a
 * headless machine. A test writes its files into the folder first, then runs a key script, then
 * reads back the screen or the files. A session owns its folder, while a start works on a folder
 * it is given, so several starts can follow one another over the same files. Both go through the
 * same headless run and differ in how they report its end.
 */
#include "tests/course/course_fixture.h"

#include "platform/headless/headless_run.h"
#include "settings/settings.h"
#include "tests/support/headless_runs.h"
#include "tools/sample_club/club_settings.h"

namespace course_test {

course::CourseRecord Course(const std::string& id, const std::string& name, const std::string& location, bool marked) {
  course::CourseRecord record;
  course::LSet(record.CourseId, course::kIdWidth, id);
  course::LSet(record.RecordDate, course::kDateWidth, "12-22-2026");
  course::LSet(record.CourseName, course::kNameWidth, name);
  course::LSet(record.CourseLocation, course::kLocationWidth, location);
  record.DeleteMark = marked ? "*" : " ";
  record.TeeCount = 6;
  record.LastCorrection = 0;
  record.Ratings.fill(70.0f);
  return record;
}

std::string CourseFileBytes(const std::vector<course::CourseRecord>& courses) {
  std::string bytes;
  for (const auto& record : courses) {
    auto encoded = course::EncodeCourseRecord(record);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }
  return bytes;
}

// Sixteen bytes in all: for a length of 300 (0x12C) they are 2C 01 and six 00, then D3 FE and six
// FF.
std::string Journal(std::uint64_t length) {
  std::string bytes;
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((length >> (8 * i)) & 0xFF);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((~length >> (8 * i)) & 0xFF);
  return bytes;
}

std::vector<course::CourseRecord> CoursesOf(const std::string& bytes) {
  std::vector<course::CourseRecord> courses;
  // The bound asks for a whole record past `at`, so decoding never reads beyond the end, and empty
  // input gives no courses.
  for (std::size_t at = 0; at + course::kRecordLength <= bytes.size(); at += course::kRecordLength) {
    course::RecordBytes record{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), course::kRecordLength, record.begin());
    courses.push_back(course::DecodeCourseRecord(record));
  }
  return courses;
}

std::vector<std::string> IdsOf(const std::vector<course::CourseRecord>& courses) {
  std::vector<std::string> ids;
  for (const auto& record : courses) ids.emplace_back(course::TrimTrailingBlanks(record.CourseId));
  return ids;
}

// Members are built in the order the class declares them, folder, machine, program, and each needs
// the one before it, so that order must stay.
CourseSession::CourseSession() : machine(folder.path()), program(machine.platform) {}

void CourseSession::WriteCourses(const std::vector<course::CourseRecord>& courses, const std::string& name) {
  folder.Write(name, CourseFileBytes(courses));
}

std::vector<course::CourseRecord> CourseSession::ReadCourses(const std::string& name) const {
  return CoursesOf(folder.Read(name));
}

void CourseSession::WriteSettings(const std::string& course_length, const std::string& printer_ready) {
  settings::SystemSettings values = sample_club::DefaultClubSettings();
  values.CourseLength = course_length;
  // Any length but "9" gets the 18-hole rating, just as any printer answer but "Y" gets the
  // off-line text below.
  values.CourseRating = course_length == "9" ? "35.0" : "70.0";
  values.PrinterReady = printer_ready;
  values.PrinterStatusText = printer_ready == "Y" ? "Ready - ON LINE" : "Not Ready - OFF LINE";
  settings::WriteSettingsFile(machine.real_files, values);
}

std::optional<int> CourseSession::Run(const std::string& script) {
  // Only this path updates `ended_by_script` and `started_program`; calling RunToEnd directly
  // leaves them as they were.
  return test_support::NoteEnd(RunToEnd(script), ended_by_script, started_program);
}

platform::headless::RunEnd CourseSession::RunToEnd(const std::string& script) {
  return platform::headless::RunHeadless(machine, script, [this] { return course::ProgramStart(program); });
}

platform::headless::RunEnd CourseStart::RunToEnd(const std::string& script) {
  return platform::headless::RunHeadless(machine, script, [this] { return course::ProgramStart(program); });
}

bool CourseStart::Run(const std::string& script) {
  using platform::headless::Ending;
  const auto end = RunToEnd(script);
  // Any ending outside these three counts against the test here, so the false returned below
  // stands for an exit or a hand-over.
  test_support::ExpectEndedAmong(end, {Ending::kScriptEnded, Ending::kExit, Ending::kProgramStarted});
  return end.how == Ending::kScriptEnded;
}

}  // namespace course_test
