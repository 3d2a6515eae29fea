// The course file: building the index over the room of 999 records (in the order that
// makes its exchange sort work hardest, too), finding one course, and the work of a
// purge over 999 courses. Each figure is the median of repeated runs, checked against
// its target.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "course/course_file.h"
#include "course/purge_courses.h"
#include "platform/headless/headless_machine.h"

namespace {

constexpr int kRoom = course::kIndexRoom;

// The order of the records in the file: the record at position i holds identifier
// number order[i].
using Order = std::vector<int>;

struct NamedOrder {
  std::string name;
  Order order;
};

Order Ascending(int n) {
  Order order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  return order;
}

Order Descending(int n) {
  Order order = Ascending(n);
  std::reverse(order.begin(), order.end());
  return order;
}

// Rising to the middle and falling again: the even identifiers upwards, then the odd
// ones downwards.
Order OrganPipe(int n) {
  Order order;
  for (int i = 0; i < n; i += 2) order.push_back(i);
  for (int i = (n - 1) % 2 == 1 ? n - 1 : n - 2; i >= 1; i -= 2) order.push_back(i);
  return order;
}

// The larger half on the even positions and the smaller half on the odd ones, each
// ascending.
Order Interleaved(int n) {
  Order order(static_cast<std::size_t>(n));
  const int odd_positions = n / 2;
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i % 2 == 0 ? odd_positions + i / 2 : i / 2;
  return order;
}

// The smallest identifier last: it has the whole file to travel.
Order SmallestLast(int n) {
  Order order = Ascending(n);
  std::rotate(order.begin(), order.begin() + 1, order.end());
  return order;
}

Order Shuffled(int n, unsigned seed) {
  Order order = Ascending(n);
  std::shuffle(order.begin(), order.end(), std::mt19937(seed));
  return order;
}

// Comparisons plus exchanges of the index sort for `order`: a model of its passes
// (halving gaps, each sorted by exchange passes that stop at the last exchange), used
// only to steer the search for its slowest input. The figure itself times the real
// code.
long long SortWork(const Order& order) {
  std::vector<int> ids = order;
  const int count = static_cast<int>(ids.size());
  long long work = 0;
  for (int gap = count / 2; gap > 0; gap /= 2) {
    int limit = count - gap;
    int last = 0;
    do {
      last = 0;
      for (int j = 0; j < limit; ++j) {
        ++work;
        if (ids[static_cast<std::size_t>(j)] > ids[static_cast<std::size_t>(j + gap)]) {
          std::swap(ids[static_cast<std::size_t>(j)], ids[static_cast<std::size_t>(j + gap)]);
          last = j + 1;
          ++work;
        }
      }
      limit = last;
    } while (last != 0);
  }
  return work;
}

// Climbs from `start` by exchanging two records at a time, keeping every exchange that
// does not make the sort's work smaller.
Order SearchSlowest(Order start, int tries) {
  std::mt19937 random(1991);
  std::uniform_int_distribution<int> position(0, static_cast<int>(start.size()) - 1);
  long long work = SortWork(start);
  for (int t = 0; t < tries; ++t) {
    const auto a = static_cast<std::size_t>(position(random));
    const auto b = static_cast<std::size_t>(position(random));
    std::swap(start[a], start[b]);
    const long long tried = SortWork(start);
    if (tried >= work) {
      work = tried;
    } else {
      std::swap(start[a], start[b]);
    }
  }
  return start;
}

std::vector<std::string> IdsInOrder(const Order& order) {
  const auto ids = bench::Identifiers(static_cast<int>(order.size()));
  std::vector<std::string> result;
  for (int id : order) result.push_back(ids[static_cast<std::size_t>(id)]);
  return result;
}

void BuildIndexBench(benchmark::State& state, const Order& order) {
  test_support::TempFolder folder;
  folder.Write("ITEM.002", bench::CourseFileBytes(IdsInOrder(order)));
  platform::headless::HeadlessMachine machine(folder.path());
  course::CourseProgram program(machine.platform);
  for (auto _ : state) {
    course::BuildIndex(program);
    benchmark::DoNotOptimize(program.CourseIndex.data());
  }
  if (program.CourseCount != static_cast<int>(order.size())) state.SkipWithError("not every record was indexed");
}

void FindCourseBench(benchmark::State& state) {
  test_support::TempFolder folder;
  const auto ids = IdsInOrder(Shuffled(kRoom, 7));
  folder.Write("ITEM.002", bench::CourseFileBytes(ids));
  platform::headless::HeadlessMachine machine(folder.path());
  course::CourseProgram program(machine.platform);
  course::BuildIndex(program);
  std::size_t next = 0;
  int found = 0;
  for (auto _ : state) {
    found += course::FindCourse(program, ids[next], program.CourseBuffer) ? 1 : 0;
    next = (next + 1) % ids.size();
  }
  if (found != static_cast<int>(state.iterations())) state.SkipWithError("a course was not found");
}

// One purge over 999 courses stored out of order, every second one marked. Only the
// purge itself is timed; its one-second pauses pass on the virtual clock.
void PurgeBench(benchmark::State& state, const std::string& base) {
  const std::string stored = bench::CourseFileBytes(IdsInOrder(Shuffled(kRoom, 11)), 2);
  const int marked = (kRoom + 1) / 2;
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<test_support::TempFolder>(base);
    folder->Write("ITEM.002", stored);
    auto machine = std::make_unique<platform::headless::HeadlessMachine>(folder->path());
    auto program = std::make_unique<course::CourseProgram>(machine->platform);
    course::BuildIndex(*program);
    machine->keys.Append("Dx");
    state.ResumeTiming();

    course::PurgeCourses(*program);

    state.PauseTiming();
    const bool right = program->CourseCount == kRoom - marked &&
                       folder->Read("ITEM.990").size() == static_cast<std::size_t>(marked) * course::kRecordLength;
    program.reset();
    machine.reset();
    folder.reset();
    if (!right) state.SkipWithError("the purge did not keep and archive the courses it should");
    state.ResumeTiming();
  }
}

// Keeps the median of every benchmark's repetitions, in seconds, by name.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only for a terminal, so that a saved run reads plainly.
  MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
        medians[run.run_name.function_name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  }
  std::map<std::string, double> medians;
};

benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* bench, int repetitions) {
  return bench->Repetitions(repetitions)->ReportAggregatesOnly(true)->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("The course file, on %s\n", bench::MachineDescription().c_str());

  std::vector<NamedOrder> orders = {
      {"ascending", Ascending(kRoom)},        {"descending", Descending(kRoom)},
      {"organ pipe", OrganPipe(kRoom)},       {"halves interleaved", Interleaved(kRoom)},
      {"smallest last", SmallestLast(kRoom)}, {"random", Shuffled(kRoom, 1991)},
  };
  const auto slowest_named = std::max_element(
      orders.begin(), orders.end(), [](const auto& a, const auto& b) { return SortWork(a.order) < SortWork(b.order); });
  orders.push_back({"searched from " + slowest_named->name, SearchSlowest(slowest_named->order, 20000)});
  for (const auto& named : orders) {
    bench::Inform("index sort work, " + named.name, static_cast<double>(SortWork(named.order)), "steps",
                  "comparisons plus exchanges");
  }

  for (const auto& named : orders) {
    Repeated(benchmark::RegisterBenchmark(("BuildIndex 999, " + named.name).c_str(), BuildIndexBench, named.order), 9)
        ->MinTime(0.1)
        ->Unit(benchmark::kMillisecond);
  }
  // The smaller files of a club, for the record: the index of the first course files,
  // and a half-full one.
  for (int size : {52, 500}) {
    for (const auto& [name, order] : std::vector<std::pair<std::string, Order>>{{"random", Shuffled(size, 1991)},
                                                                                {"descending", Descending(size)}}) {
      Repeated(benchmark::RegisterBenchmark(("BuildIndex " + std::to_string(size) + ", " + name).c_str(),
                                            BuildIndexBench, order),
               9)
          ->MinTime(0.1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  Repeated(benchmark::RegisterBenchmark("FindCourse 999", FindCourseBench), 9)
      ->MinTime(0.1)
      ->Unit(benchmark::kMicrosecond);
  const std::string memory = test_support::MemoryBackedBase();
  Repeated(benchmark::RegisterBenchmark("Purge 999, memory folder", PurgeBench, memory), 9)
      ->Iterations(10)
      ->Unit(benchmark::kMillisecond);
  Repeated(benchmark::RegisterBenchmark("Purge 999, disk folder", PurgeBench, std::string()), 5)
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);

  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto median = [&](const std::string& name) -> std::optional<double> {
    auto found = reporter.medians.find(name);
    if (found == reporter.medians.end()) return std::nullopt;
    return found->second;
  };
  bool all = true;
  auto check = [&](const std::string& name, std::optional<double> seconds, double scale, double limit,
                   const std::string& unit, const std::string& note) {
    if (!seconds) {
      std::printf("FAIL  %-58s not measured\n", name.c_str());
      all = false;
      return;
    }
    all = bench::Report({name, *seconds * scale, limit, unit, note}) && all;
  };

  std::optional<double> slowest;
  std::string slowest_name;
  for (const auto& named : orders) {
    auto seconds = median("BuildIndex 999, " + named.name);
    if (seconds && (!slowest || *seconds > *slowest)) {
      slowest = seconds;
      slowest_name = named.name;
    }
  }
  check("BuildIndex over 999 records, slowest order", slowest, 1e3, 2, "ms", "median; " + slowest_name);
  // Each target stands about three times above the figure measured when it was set.
  check("FindCourse over 999, its record read included", median("FindCourse 999"), 1e6, 3, "us", "median");
  for (const char* name :
       {"BuildIndex 52, random", "BuildIndex 52, descending", "BuildIndex 500, random", "BuildIndex 500, descending"}) {
    if (auto seconds = median(name)) bench::Inform(name, *seconds * 1e3, "ms", "median");
  }
  check("Purge of 999 courses, half marked, pauses excluded", median("Purge 999, disk folder"), 1e3, 20, "ms",
        "median; folder on the disk, flushed before the renames");
  if (auto in_memory = median("Purge 999, memory folder")) {
    bench::Inform("Purge of 999 courses, folder in memory", *in_memory * 1e3, "ms",
                  "median; " + (memory.empty() ? std::string("disk folder") : "folder in " + memory));
  }
  return all ? 0 : 1;
}
