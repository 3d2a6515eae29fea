// What the real terminal backend sends the user's terminal: the bytes of the first
// full frame of the course program's main menu (the terminal's set-up included) and of
// every tick of its clock. The whole course program runs on a virtual clock and a key
// script, with the real backend as its display on a pseudo terminal, and every frame's
// bytes are counted as they arrive on the other side.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "course/program_start.h"
#include "platform/headless/headless_run.h"
#include "platform/headless/recorders.h"
#include "platform/headless/scripted_keys.h"
#include "platform/headless/virtual_clock.h"
#include "platform/posix/files.h"
#include "platform/terminal/terminal.h"

namespace {

struct Frame {
  pc::Page page;
  std::size_t bytes;
  std::string date;  // the clock's date when the frame was shown
};

// Shows every frame on the real terminal and notes how many bytes it took.
class MeteredDisplay : public platform::Display {
 public:
  MeteredDisplay(platform::terminal::Terminal& terminal, test_support::Pty& pty, platform::Clock& clock)
      : terminal_(terminal), pty_(pty), clock_(clock) {}
  void Present(const pc::TextScreen& screen) override {
    terminal_.Present(screen);
    frames.push_back({screen.page(0), pty_.Output().size(), clock_.DateText()});
  }
  std::vector<Frame> frames;

 private:
  platform::terminal::Terminal& terminal_;
  test_support::Pty& pty_;
  platform::Clock& clock_;
};

std::string RowText(const pc::Page& page, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    text += static_cast<char>(page[static_cast<std::size_t>((row - 1) * pc::kScreenColumns + c - 1)].character);
  }
  return text;
}

bool ShowsMainMenu(const pc::Page& page) { return RowText(page, 2, 31, 17) == "M A I N   M E N U"; }

int ChangedCells(const pc::Page& a, const pc::Page& b) {
  int changed = 0;
  for (std::size_t i = 0; i < a.size(); ++i) changed += a[i] == b[i] ? 0 : 1;
  return changed;
}

struct Tick {
  std::size_t bytes = 0;
  int cells = 0;  // the cells it changed
};

struct Traffic {
  std::size_t setup = 0;        // what the terminal's set-up wrote before any frame
  std::size_t first_frame = 0;  // set-up and every frame up to the main menu's first
  std::vector<Tick> ticks;      // every tick of the clock but the one over midnight
  Tick midnight;                // the tick that changes the date too
  int midnights = 0;
  std::size_t unchanged = 0;  // what frames that changed no cell wrote
  int unchanged_frames = 0;
  bool menu_seen = false;
  bool script_ended = false;  // the run went on to the end of its script
};

// The clock starts at 23:58:48 on the last day of a year and runs for 73 seconds, over
// midnight: ticks that change one digit of the seconds, both (:49 to :50), the minute
// as well with the colon between to pass over (23:58:59 to 23:59:00), and the tick that
// changes the date and every digit of the time.
constexpr int kTicksSeen = 73;
constexpr const char* kScript = "{Wait 73}QQ";

// Runs the course program to its main menu on terminal `type` and lets the clock run
// over midnight. Then Q twice: the main menu drawn again over itself, which must send
// nothing.
Traffic Measure(const char* type, const std::string& folder) {
  test_support::Pty pty;
  std::FILE* device = fdopen(dup(pty.slave()), "r+");
  platform::headless::VirtualClock clock;
  clock.SetStart(2026, 12, 31, 23, 58, 48);
  Traffic traffic;
  {
    platform::terminal::Terminal terminal(clock, platform::terminal::TerminalDevice{device, device, type});
    traffic.setup = pty.Output().size();
    MeteredDisplay display(terminal, pty, clock);
    platform::headless::ScriptedKeys keys(clock);
    platform::headless::MemoryPrinter printer;
    platform::headless::RecordingLauncher launcher;
    platform::posix::PosixFileSystem files(folder);
    platform::Platform machine(platform::Services{clock, display, keys, terminal, printer, files, launcher});
    course::CourseProgram program(machine);
    const auto end = platform::headless::RunHeadless(keys, kScript, [&] { return course::ProgramStart(program); });
    traffic.script_ended = end.how == platform::headless::Ending::kScriptEnded;
    std::size_t first = 0;
    while (first < display.frames.size() && !ShowsMainMenu(display.frames[first].page)) ++first;
    traffic.menu_seen = first < display.frames.size();
    traffic.first_frame = traffic.setup;
    for (std::size_t i = 0; i <= first && i < display.frames.size(); ++i)
      traffic.first_frame += display.frames[i].bytes;
    for (std::size_t i = first + 1; i < display.frames.size(); ++i) {
      const int cells = ChangedCells(display.frames[i - 1].page, display.frames[i].page);
      if (cells == 0) {  // a wake-up with nothing new to show
        traffic.unchanged += display.frames[i].bytes;
        ++traffic.unchanged_frames;
        continue;
      }
      const Tick tick{display.frames[i].bytes, cells};
      if (display.frames[i].date != display.frames[i - 1].date) {
        traffic.midnight = tick;
        ++traffic.midnights;
      } else {
        traffic.ticks.push_back(tick);
      }
    }
  }
  std::fclose(device);
  return traffic;
}

}  // namespace

int main() {
  std::printf("Terminal traffic, on %s\n", bench::MachineDescription().c_str());
  // The size must come from the terminal, as it does for the user.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  test_support::TempFolder folder;
  bench::WriteClubSettings(folder.path());
  folder.Write("ITEM.002", bench::CourseFileBytes(bench::Identifiers(52)));

  bool all = true;
  for (const char* type : {"xterm-256color", "tmux-256color", "xterm", "linux"}) {
    const Traffic traffic = Measure(type, folder.path());
    const std::string on = std::string(", ") + type;
    if (!traffic.script_ended || !traffic.menu_seen || traffic.ticks.size() != kTicksSeen - 1 ||
        traffic.midnights != 1 || traffic.unchanged_frames == 0) {
      std::printf("FAIL  %s: the main menu, %d ticks of its clock, one over midnight, and a redraw were not seen\n",
                  type, kTicksSeen);
      all = false;
      continue;
    }
    all = bench::Report({"first full frame of the main menu" + on, static_cast<double>(traffic.first_frame), 12288,
                         "bytes", "terminal set-up " + std::to_string(traffic.setup) + " bytes included"}) &&
          all;
    const Tick largest = *std::max_element(traffic.ticks.begin(), traffic.ticks.end(),
                                           [](const Tick& a, const Tick& b) { return a.bytes < b.bytes; });
    const Tick widest = *std::max_element(traffic.ticks.begin(), traffic.ticks.end(),
                                          [](const Tick& a, const Tick& b) { return a.cells < b.cells; });
    all = bench::Report({"one tick of the clock" + on, static_cast<double>(largest.bytes), 48, "bytes",
                         "the largest of " + std::to_string(traffic.ticks.size()) + " ticks (" +
                             std::to_string(largest.cells) + " cells changed); the widest, " +
                             std::to_string(widest.cells) + " cells, " + std::to_string(widest.bytes) + " bytes"}) &&
          all;
    all = bench::Report({"frames that changed nothing" + on, static_cast<double>(traffic.unchanged), 0, "bytes",
                         std::to_string(traffic.unchanged_frames) + " of them together"}) &&
          all;
    bench::Inform("the tick over midnight" + on, static_cast<double>(traffic.midnight.bytes), "bytes",
                  std::to_string(traffic.midnight.cells) + " cells changed: the date and the whole time");
  }
  return all ? 0 : 1;
}
