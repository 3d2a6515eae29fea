/*
 * Runs the course or the start-up program without a display, feeds it a script of keys, and
 * returns the screen as it stands when the keys run out. ScreenAtScriptEnd lays out a temporary
 * club folder, with sample courses and settings if asked for, and runs the chosen program on a
 * headless machine over it. The run ends by exception: the script's end is the one good outcome,
 * and any other ending reaches the caller as a std::runtime_error saying what happened.
 */
#include "tools/screenshot/headless_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "course/course_program.h"
#include "course/program_start.h"
#include "platform/failure.h"
#include "platform/headless/headless_machine.h"
#include "startup/program_start.h"
#include "startup/settings/settings.h"
#include "startup/startup_program.h"
#include "tests/support/club_settings.h"

namespace screenshot {
namespace {

// A club folder of its own for one run, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp writes the unique name over the six X characters in place, so it needs a string of
    // its own that can be changed.
    std::string pattern = (std::filesystem::temp_directory_path() / "teewise-shot-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    // With an error code remove_all reports a failure there instead of throwing, which matters in
    // a destructor that may run while another exception is under way.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other one still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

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

void WriteCourseFile(const std::string& folder, const std::vector<course::CourseRecord>& courses) {
  // Binary mode keeps Windows from turning a byte 10 inside a record into two bytes, which would
  // shift every record after it.
  std::ofstream out(folder + "/ITEM.002", std::ios::binary | std::ios::trunc);
  for (const auto& record : courses) {
    const auto bytes = course::EncodeCourseRecord(record);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A stream that failed stays failed, so this one check covers the opening and each write.
  if (!out) throw std::runtime_error("cannot write the sample course file");
}

std::string Describe(const platform::Failure& failure) {
  return "failure " + std::to_string(failure.number()) + " (" + platform::FailureMeaning(failure.number()) + ")";
}

// The program has to be still running when its keys are used up. If it starts another program,
// fails or simply returns before that, there is no screen to show, and each of these becomes an
// error of its own.
template <typename Run>
void RunUntilScriptEnds(Run run) {
  try {
    run();
  } catch (const platform::headless::ScriptEnded&) {
    return;
  } catch (const platform::headless::ProgramStarted& started) {
    throw std::runtime_error("the program started " + started.program + " before the script ended");
  } catch (const platform::Failure& failure) {
    throw std::runtime_error("the program stopped with " + Describe(failure) + " before the script ended");
  }
  throw std::runtime_error("the program ended before the script ended");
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

settings::SystemSettings SampleSettings() { return test_support::DefaultClubSettings(); }

platform::Page ScreenAtScriptEnd(Program program, const Seeds& seeds, std::string_view script) {
  ScratchFolder folder;
  if (seeds.courses) WriteCourseFile(folder.path(), SampleCourses());
  platform::headless::HeadlessMachine machine(folder.path());
  // The settings go through the machine's own files, so they can be written only once the machine
  // exists, but they must be there before the program starts.
  if (seeds.settings) settings::WriteSettingsFile(machine.real_files, SampleSettings());
  try {
    machine.keys.Append(script);
  } catch (const std::invalid_argument& wrong) {
    throw std::runtime_error(std::string("the key script does not parse: ") + wrong.what());
  }
  if (program == Program::kCourse) {
    course::CourseProgram modc(machine.platform);
    RunUntilScriptEnds([&] { course::ProgramStart(modc); });
  } else {
    startup::StartupProgram mods(machine.platform);
    RunUntilScriptEnds([&] { startup::ProgramStart(mods); });
  }
  // The machine lives outside the run, so its screen outlasts the exception that ended the
  // program. The page is returned by value, because the machine and its folder go away here.
  return machine.platform.screen.page(0);
}

}  // namespace screenshot
