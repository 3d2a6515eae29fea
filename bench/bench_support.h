#pragma once
// What the benchmarks share: a club folder laid out beforehand (settings and course
// file written by the programs' own codecs), and figures checked against their
// targets, each printed with PASS or FAIL. The folders and the pseudo terminal are the
// tests' own (tests/support).

#include <string>
#include <vector>

#include "course/course_record.h"
#include "tests/support/posix/pty.h"
#include "tests/support/temp_folder.h"

namespace bench {

// Identifiers "0000" to the count minus one, in ascending order.
std::vector<std::string> Identifiers(int count);

// A course as the add operation leaves it, every field filled.
course::CourseRecord BenchCourse(const std::string& id, bool marked = false);

// The course file bytes of `ids` in the order given, every `mark_every`th course (from
// the first) marked for deletion; 0 marks none.
std::string CourseFileBytes(const std::vector<std::string>& ids, int mark_every = 0);

// "ITEM.003" of a complete setup (18 holes, printer ready), written by the settings
// writer itself.
void WriteClubSettings(const std::string& folder);

// One measured figure and its target. The value is "good" when at most the limit.
struct Figure {
  std::string name;
  double value;
  double limit;
  std::string unit;
  std::string note;  // how it was measured, shown after the figure
};

// Prints the figure's line with PASS or FAIL; says whether it passed.
bool Report(const Figure& figure);

// A line of information that has no target.
void Inform(const std::string& name, double value, const std::string& unit, const std::string& note = "");

double Median(std::vector<double> values);

// A command run as a user runs it: its wall time from the spawn to its end, its peak
// resident memory, its own alone (VmHWM at its exit), and whether it exited with 0.
struct CommandRun {
  double milliseconds = 0;
  double peak_mib = 0;
  bool ok = false;
};

// Runs `arguments` (the program's path first) with `extra` added to the environment,
// its standard output into `output` (left as it is when empty), its standard error
// into /dev/null.
CommandRun RunCommand(std::vector<std::string> arguments, const std::vector<std::string>& extra = {},
                      const std::string& output = "");

// The processor model, the number of processors and the kernel, for the figures' record.
std::string MachineDescription();

}  // namespace bench
