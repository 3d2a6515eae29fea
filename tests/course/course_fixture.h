#pragma once
// A course program on a headless machine over a temporary folder, with helpers to lay
// out course files byte for byte and read them back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "course/course_program.h"
#include "course/course_record.h"
#include "course/program_start.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/headless_run.h"
#include "platform/headless/screen_text.h"
#include "tests/support/temp_folder.h"

namespace course_test {

// A course as the add operation makes it, with a given identifier and name.
course::CourseRecord Course(const std::string& id, const std::string& name = "SOME COURSE",
                            const std::string& location = "SOMEWHERE", bool marked = false);

// The bytes of a course file holding `courses` in order.
std::string CourseFileBytes(const std::vector<course::CourseRecord>& courses);
// The courses of a course file's bytes (a trailing piece is ignored).
std::vector<course::CourseRecord> CoursesOf(const std::string& bytes);
// The identifiers of the courses, trailing blanks removed.
std::vector<std::string> IdsOf(const std::vector<course::CourseRecord>& courses);
// The bytes of a purge's journal for an archive of `length` bytes: the length, low byte
// first, and its complement.
std::string Journal(std::uint64_t length);

// One run of the course program in a folder of its own. A folder serves one course
// program at a time (its lock is held until the program's machine goes away), so a test
// that needs several runs side by side makes a session for each.
class CourseSession {
 public:
  CourseSession();

  void WriteCourses(const std::vector<course::CourseRecord>& courses, const std::string& name = "ITEM.002");
  std::vector<course::CourseRecord> ReadCourses(const std::string& name = "ITEM.002") const;
  // Writes a settings file with the defaults of a complete setup (18 holes, printer
  // connected unless told otherwise).
  void WriteSettings(const std::string& course_length = "18", const std::string& printer_ready = "Y");

  // Runs the course program on the key script until the script is used up, the
  // program ends (its exit code is returned) or another program is started.
  std::optional<int> Run(const std::string& script);
  // The same, for a run that may end any way at all.
  platform::headless::RunEnd RunToEnd(const std::string& script);

  std::string Row(int row) const { return platform::headless::RowText(machine.platform.screen, row); }
  std::string Text(int row, int column, int length) const {
    return platform::headless::TextAt(machine.platform.screen, row, column, length);
  }
  const pc::Cell& CellAt(int row, int column) const { return machine.platform.screen.At(row, column); }

  test_support::TempFolder folder;
  platform::headless::HeadlessMachine machine;
  course::CourseProgram program;
  bool ended_by_script = false;
  std::string started_program;
};

// One start of the course program over a folder someone else keeps, on a machine of
// its own. Only one may work on a folder at a time (the folder lock), so each lives in a
// scope of its own.
struct CourseStart {
  explicit CourseStart(const std::string& folder) : machine(folder), program(machine.platform) {}
  // Runs the program on the key script until it ends, any way at all.
  platform::headless::RunEnd RunToEnd(const std::string& script);
  // Runs to the first key wait after the script is used up; false when the program
  // ended or handed over instead.
  bool Run(const std::string& script);
  std::string Text(int row, int column, int length) const {
    return platform::headless::TextAt(machine.platform.screen, row, column, length);
  }

  platform::headless::HeadlessMachine machine;
  course::CourseProgram program;
};

class CourseTest : public ::testing::Test, public CourseSession {
 protected:
  using CourseSession::Run;  // not the test framework's own Run
};

}  // namespace course_test
