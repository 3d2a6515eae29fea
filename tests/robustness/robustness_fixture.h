#pragma once
// Whole-program runs of the course program and the start-up program on a headless
// machine over a folder, for trying them with damaged files and failing file
// operations. The machine can stop a run at the first key wait after an injected
// failure (FailOperation), so that the test sees the failure's report and the files as
// the failure left them, before any later key could change them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "course/course_program.h"
#include "course/course_record.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/headless_run.h"
#include "startup/startup_program.h"

namespace robustness_test {

// How a run ended: the script used up (or stopped at the first key wait after an
// injected failure), the program's own exit, another program started, a fatal failure,
// a termination signal acted on, or the process ended where no handler runs.
using End = platform::headless::Ending;

struct CourseRun {
  explicit CourseRun(const std::string& folder) : machine(folder), program(machine.platform) {}
  End Run(const std::string& script);
  std::string Row(int row) const;
  bool ShowsMainMenu() const;
  // The failure number the " F L A S H " window shows, if it shows.
  std::optional<int> FlashNumber() const;

  platform::headless::HeadlessMachine machine;
  course::CourseProgram program;
};

struct StartupRun {
  explicit StartupRun(const std::string& folder) : machine(folder), program(machine.platform) {}
  End Run(const std::string& script);
  std::string Row(int row) const;
  bool ShowsSuiteMenu() const;
  bool ShowsFirstRunWindow() const;

  platform::headless::HeadlessMachine machine;
  startup::StartupProgram program;
  std::optional<int> fatal;  // the number of the failure that ended the program
};

// The start-up program's first run, from nothing to the settings written on F2.
inline const std::string kFirstRunToSettings =
    "C{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}G{Enter}{Enter}{Enter}K{Enter}Y{F2}";

// A course as the add operation makes it.
course::CourseRecord Course(const std::string& id, const std::string& name, bool marked = false);
std::string RecordBytes(const course::CourseRecord& record);
std::string CourseFileBytes(const std::vector<course::CourseRecord>& courses);
// The whole 113-byte records of a file's bytes, each as its bytes; a trailing piece is
// no record.
std::vector<std::string> RecordsOf(const std::string& bytes);
bool IsMarked(const std::string& record);

// A club folder's files: the settings of a complete setup, the course file and the
// archive.
using Courses = std::vector<course::CourseRecord>;
std::vector<std::pair<std::string, std::string>> ClubFolderOf(const Courses& stored, const Courses& archived);

// The settings of a complete setup, and their file.
settings::SystemSettings ClubSettings();
void WriteSettings(const std::string& folder, const settings::SystemSettings& values = ClubSettings());

// The bytes of every file of a folder by name; what the tests compare before and after.
using FolderFiles = std::vector<std::pair<std::string, std::string>>;
FolderFiles FilesIn(const std::string& folder);
// The bytes of file `name`, if it is there.
std::optional<std::string> FileOf(const FolderFiles& files, const std::string& name);
void LayOut(const std::string& folder, const FolderFiles& files);

// A run of the course program on `script` over `before`, laid out in a folder of its
// own, that must end with the script: the files it leaves and its file operations.
struct CleanRun {
  FolderFiles after;
  int operations = 0;
};
CleanRun CleanCourseRun(const FolderFiles& before, const std::string& script);
// Whether the files are the same, names and bytes; a difference is told by the file's
// name, its length and the first byte that differs, never by the whole content.
testing::AssertionResult SameFiles(const FolderFiles& now, const FolderFiles& wanted);

}  // namespace robustness_test
