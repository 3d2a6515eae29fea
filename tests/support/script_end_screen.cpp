/*
 * Runs one of the two programs on a headless machine until its key script is used up, then hands
 * back the page the user would see. Each call works in a temporary folder of its own, seeded on
 * request with sample courses and settings, so calls share no files. A run that ends in some other
 * way raises an error instead of giving a page.
 */
#include "tests/support/script_end_screen.h"

#include <stdexcept>

#include "course/course_program.h"
#include "course/program_start.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/headless_run.h"
#include "settings/settings.h"
#include "startup/program_start.h"
#include "startup/startup_program.h"
#include "tests/support/club_settings.h"
#include "tests/support/temp_folder.h"

namespace test_support {
namespace {

course::CourseRecord Course(const std::string& id, const std::string& date, const std::string& name,
                            const std::string& location, std::array<float, course::kRatingCount> ratings) {
  course::CourseRecord record;
  course::LSet(record.CourseId, course::kIdWidth, id);
  course::LSet(record.RecordDate, course::kDateWidth, date);
  course::LSet(record.CourseName, course::kNameWidth, name);
  course::LSet(record.CourseLocation, course::kLocationWidth, location);
  // Taken from the size of the ratings array, so the two stay in step.
  record.TeeCount = course::kRatingCount;
  record.Ratings = ratings;
  return record;
}

// The encoded records stand back to back in the order given, with no header or separator.
void WriteCourseFile(const test_support::TempFolder& folder, const std::vector<course::CourseRecord>& courses) {
  std::string bytes;
  for (const auto& record : courses) {
    const auto encoded = course::EncodeCourseRecord(record);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }
  folder.Write("ITEM.002", bytes);
}

}  // namespace

// Identifiers ascend from 1101 to 1530, and the ratings rise within each course.
std::vector<course::CourseRecord> SampleCourses() {
  return {
      Course("1101", "03-14-2026", "PINE HOLLOW GOLF CLUB", "TALLOWMERE, SC",
             {69.8f, 70.6f, 71.9f, 72.4f, 73.1f, 74.0f}),
      Course("1205", "03-21-2026", "BRIAR RIDGE COUNTRY CLUB", "OAKBURY, SC",
             {67.2f, 68.5f, 69.9f, 70.8f, 71.6f, 72.3f}),
      Course("1310", "04-02-2026", "MILL CREEK MUNICIPAL", "TALLOWMERE, SC",
             {65.4f, 66.1f, 67.0f, 67.8f, 68.4f, 69.2f}),
      Course("1422", "04-18-2026", "SAND LAKE LINKS", "HARPER'S LANDING, SC",
             {70.1f, 71.3f, 72.2f, 73.5f, 74.7f, 75.6f}),
      Course("1530", "05-06-2026", "WILLOW VALE NINE AND TWENTY", "DUNMORE, SC",
             {68.0f, 68.9f, 69.7f, 70.5f, 71.2f, 72.8f}),
  };
}

settings::SystemSettings SampleSettings() { return test_support::DefaultClubSettings(); }

pc::Page ScreenAtScriptEnd(Program program, const Seeds& seeds, std::string_view script) {
  // Declared before the machine, so it is destroyed after it and the files outlast their user.
  test_support::TempFolder folder;
  if (seeds.courses) WriteCourseFile(folder, SampleCourses());
  platform::headless::HeadlessMachine machine(folder.path());
  // Written through the machine's own files, so this has to wait until the machine exists.
  if (seeds.settings) settings::WriteSettingsFile(machine.real_files, SampleSettings());
  try {
    machine.keys.Append(script);
  } catch (const std::invalid_argument& wrong) {
    // Rethrown as a runtime_error, the type also used below for a run that ends too soon.
    throw std::runtime_error(std::string("the key script does not parse: ") + wrong.what());
  }
  platform::headless::RunEnd end;
  if (program == Program::kCourse) {
    // The program object lives only in this branch; the screen belongs to the machine and can
    // still be read afterwards.
    course::CourseProgram modc(machine.platform);
    end = platform::headless::RunHeadless(machine, "", [&] { return course::ProgramStart(modc); });
  } else {
    startup::StartupProgram mods(machine.platform);
    end = platform::headless::RunHeadless(machine, "", [&] { return startup::ProgramStart(mods); });
  }
  // A script with keys left over when the program exits or starts another one ends up here too.
  if (end.how != platform::headless::Ending::kScriptEnded) {
    throw std::runtime_error("the program ended before the script did: " + platform::headless::Describe(end));
  }
  // Returned by value, as the machine is gone once the function returns.
  return machine.platform.screen.page(0);
}

}  // namespace test_support
