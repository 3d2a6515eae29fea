/*
 * Runs one of two programs headless in a throwaway folder and hands back the text page it shows
 * once the key script is used up. ScreenAtScriptEnd drives it: it makes the folder, builds a
 * machine on it, writes the requested sample files, queues the keys, and only then starts the
 * program. Seeds and keys must be in place before the run, because nothing is added during it. An
 * ending other than an exhausted script becomes a std::runtime_error.
 */
#include "tools/sample_club/script_end_screen.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "course/course_program.h"
#include "course/program_start.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/headless_run.h"
#include "settings/settings.h"
#include "startup/program_start.h"
#include "startup/startup_program.h"
#include "tools/sample_club/club_settings.h"

namespace sample_club {
namespace {

// The array has kRatingCount entries and TeeCount is set to the same number, so a sample record
// counts every rating as used.
course::CourseRecord Course(const std::string& id, const std::string& date, const std::string& name,
                            const std::string& location, std::array<float, course::kRatingCount> ratings) {
  course::CourseRecord record;
  course::LSet(record.CourseId, course::kIdWidth, id);
  course::LSet(record.RecordDate, course::kDateWidth, date);
  course::LSet(record.CourseName, course::kNameWidth, name);
  course::LSet(record.CourseLocation, course::kLocationWidth, location);
  record.TeeCount = course::kRatingCount;
  record.Ratings = ratings;
  return record;
}

// A club folder of its own for one run, removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    // A name nobody has taken: creating the folder fails when it exists already.
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      // The remainder keeps the suffix between 0 and 999999999. A name already used by a folder
      // gives false without an error, so the loop draws another, up to 100 times.
      const std::filesystem::path candidate =
          std::filesystem::temp_directory_path() / ("teewise-club-" + std::to_string(names() % 1000000000));
      std::error_code failed;
      if (std::filesystem::create_directory(candidate, failed)) {
        path_ = candidate.generic_string();
        return;
      }
      // A real error, such as a missing or read-only temporary directory, would recur for other
      // names, so it ends the search at once.
      if (failed) throw std::runtime_error("cannot make a club folder: " + failed.message());
    }
    throw std::runtime_error("no free name for a club folder");
  }
  // The error_code overload reports failure without a filesystem_error, which matters because this
  // also runs while another exception unwinds.
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would hold the same path, and the first of the two destroyed would delete the folder
  // under the other.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The course file, written as the course program writes it: a record at a time.
void WriteCourseFile(platform::FileSystem& files, const std::vector<course::CourseRecord>& courses) {
  const int file = files.OpenRecords("ITEM.002", course::kRecordLength);
  std::int64_t number = 0;
  // The number is raised before use, so records count from 1: course 1101 is record 1 and 1530 is
  // record 5.
  for (const auto& record : courses) files.WriteRecord(file, ++number, course::EncodeCourseRecord(record));
  files.CloseAll();
}

}  // namespace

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

settings::SystemSettings SampleSettings() { return sample_club::DefaultClubSettings(); }

pc::Page ScreenAtScriptEnd(Program program, const Seeds& seeds, std::string_view script) {
  // Declared before the machine, so it is destroyed after it: the folder is removed only once the
  // machine working in it is gone.
  const ScratchFolder folder;
  platform::headless::HeadlessMachine machine(folder.path());
  if (seeds.courses) WriteCourseFile(machine.real_files, SampleCourses());
  if (seeds.settings) settings::WriteSettingsFile(machine.real_files, SampleSettings());
  try {
    machine.keys.Append(script);
  } catch (const std::invalid_argument& wrong) {
    // std::invalid_argument is not a std::runtime_error, so it is converted here to let callers
    // handle a bad script and a failed run with one catch.
    throw std::runtime_error(std::string("the key script does not parse: ") + wrong.what());
  }
  platform::headless::RunEnd end;
  if (program == Program::kCourse) {
    course::CourseProgram modc(machine.platform);
    end = platform::headless::RunHeadless(machine, "", [&] { return course::ProgramStart(modc); });
  } else {
    startup::StartupProgram mods(machine.platform);
    end = platform::headless::RunHeadless(machine, "", [&] { return startup::ProgramStart(mods); });
  }
  if (end.how != platform::headless::Ending::kScriptEnded) {
    throw std::runtime_error("the program ended before the script did: " + platform::headless::Describe(end));
  }
  return machine.platform.screen.page(0);
}

}  // namespace sample_club
