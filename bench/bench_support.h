#pragma once
// What the benchmarks share: a club folder laid out beforehand (settings and course
// file written by the programs' own codecs), and figures checked against their
// targets, each printed with PASS or FAIL.

#include <string>
#include <vector>

#include "course/course_record.h"

namespace bench {

// A temporary folder, removed with everything in it. `base` chooses the filesystem:
// the usual temporary folder (a disk), or a memory-backed one.
class Folder {
 public:
  explicit Folder(const std::string& base = "");
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A folder on a memory-backed filesystem when the machine has one (/dev/shm), else "".
std::string MemoryBackedBase();

// Identifiers "0000" to the count minus one, in ascending order.
std::vector<std::string> Identifiers(int count);

// A course as the add operation leaves it, every field filled.
course::CourseRecord BenchCourse(const std::string& id, bool marked = false);

// The course file bytes of `ids` in the order given, every `mark_every`th course (from
// the first) marked for deletion; 0 marks none.
std::string CourseFileBytes(const std::vector<std::string>& ids, int mark_every = 0);

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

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

// The processor model, the number of processors and the kernel, for the figures' record.
std::string MachineDescription();

}  // namespace bench

namespace bench {

// A pseudo terminal of 80 x 25: the programs' side is the slave, the user's terminal the
// master, from which the bench reads what was written.
class Pty {
 public:
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  int master() const { return master_; }
  int slave() const { return slave_; }
  const char* slave_name() const { return name_.c_str(); }

  // Everything written on the slave side since the last call: a marker is written
  // after it and the output read up to the marker.
  std::string Output();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string name_;
};

}  // namespace bench
