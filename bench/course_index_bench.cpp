// The course index: building it from the course file (its exchange sort is quadratic
// in the worst case) and finding one course by identifier.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "platform/headless/headless_machine.h"

namespace {

enum class Order { kRandom, kDescending };

// A temporary folder that is deleted with its contents on destruction. Declare it before the
// machine that works in it, so that it is destroyed after that machine.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "teewise-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real folder name only after this
    // call succeeds.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

std::vector<std::string> Identifiers(int count, Order order) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "%04d", i);
    ids.emplace_back(id);
  }
  if (order == Order::kDescending) std::reverse(ids.begin(), ids.end());
  // The fixed seed repeats the same shuffle, so runs of one build time the same input.
  if (order == Order::kRandom) std::shuffle(ids.begin(), ids.end(), std::mt19937(1991));
  return ids;
}

// Records are written in the order of the identifiers, which makes that order the one the index
// sort starts from.
void WriteCourseFile(const std::string& folder, const std::vector<std::string>& ids) {
  std::ofstream out(folder + "/ITEM.002", std::ios::binary);
  for (const auto& id : ids) {
    course::CourseRecord record;
    course::LSet(record.CourseId, course::kIdWidth, id);
    course::LSet(record.CourseName, course::kNameWidth, "BENCH COURSE " + id);
    record.TeeCount = 6;
    record.Ratings.fill(70.0f);
    auto bytes = course::EncodeCourseRecord(record);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

// The folder, file and program are set up before the loop, so only BuildIndex is timed. The record
// count comes from the benchmark's argument.
void BuildIndexBench(benchmark::State& state, Order order) {
  Folder folder;
  WriteCourseFile(folder.path, Identifiers(static_cast<int>(state.range(0)), order));
  platform::headless::HeadlessMachine machine(folder.path);
  course::CourseProgram program(machine.platform);
  for (auto _ : state) {
    course::BuildIndex(program);
    // Makes the compiler treat the index as used, so the work that fills it cannot be dropped.
    benchmark::DoNotOptimize(program.CourseIndex.data());
  }
  state.SetLabel(order == Order::kRandom ? "random order" : "descending order");
}

void BM_BuildIndexRandom(benchmark::State& state) { BuildIndexBench(state, Order::kRandom); }
void BM_BuildIndexDescending(benchmark::State& state) { BuildIndexBench(state, Order::kDescending); }
// Each Arg registers a separate run whose value arrives as range(0).
BENCHMARK(BM_BuildIndexRandom)->Arg(52)->Arg(500)->Arg(999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildIndexDescending)->Arg(52)->Arg(500)->Arg(999)->Unit(benchmark::kMicrosecond);

void BM_FindCourse(benchmark::State& state) {
  Folder folder;
  auto ids = Identifiers(999, Order::kRandom);
  WriteCourseFile(folder.path, ids);
  platform::headless::HeadlessMachine machine(folder.path);
  course::CourseProgram program(machine.platform);
  // The index is built once, ahead of the loop, to keep its cost out of the lookup time.
  course::BuildIndex(program);
  std::size_t next = 0;
  for (auto _ : state) {
    bool found = course::FindCourse(program, ids[next], program.CourseBuffer);
    benchmark::DoNotOptimize(found);
    // Steps through the identifiers in file order and wraps from 998 back to 0, so lookups spread
    // over the whole file instead of repeating one course.
    next = (next + 1) % ids.size();
  }
}
BENCHMARK(BM_FindCourse)->Unit(benchmark::kMicrosecond);

}  // namespace
