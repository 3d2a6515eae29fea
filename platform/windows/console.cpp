#include "platform/windows/console.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "pc/type_ahead.h"
#include "platform/stop_signals.h"
#include "platform/windows/beep_player.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_keys.h"
#include "platform/windows/console_notice.h"

namespace platform::windows {
namespace {

// The longest single input wait; the loop around it watches the deadline.
constexpr Millis kLongestWait = 60000;
constexpr SHORT kColumns = pc::kScreenColumns;
constexpr SHORT kRows = pc::kScreenRows;

// The console calls its control handler on a thread of its own with no context to
// pass, so the handler finds the input it feeds here. Null while no console is taken:
// then Ctrl+C is swallowed, as it is while a started program runs in the console.
std::atomic<HANDLE> break_input{nullptr};

// Closing the console window, logging off and shutting down are noted as SIGTERM is on
// POSIX: a wait ends at once through `stop_wakes`, and the program unwinds from its
// next look at the keyboard, taking back what it had under way. The system ends the
// process when the handler returns, so the handler gives it the time it is allowed.
std::atomic<int> stop_noted{0};
std::atomic<HANDLE> stop_wakes{nullptr};
constexpr DWORD kUnwindAllowance = 4500;

// What a key dropped while the window is too small sounds like: the terminal's bell.
pc::Music DroppedKeyBeep() { return pc::Music{{pc::Tone{800, 100, 100}}, true}; }

// Ctrl+C and Ctrl+Break become the Break key in the console's input, so that a wait
// wakes for them and the key reaches the program in its turn among the others.
BOOL WINAPI OnControlKey(DWORD event) {
  const ControlEvent kind = ControlEventOf(event);
  if (kind == ControlEvent::kStop) {
    stop_noted.store(kTerminateSignal);
    if (HANDLE wakes = stop_wakes.load(); wakes != nullptr) SetEvent(wakes);
    Sleep(kUnwindAllowance);
    return TRUE;
  }
  if (kind == ControlEvent::kNotOurs) return FALSE;
  if (HANDLE input = break_input.load(); input != nullptr) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent = BreakRecord();
    DWORD written = 0;
    WriteConsoleInputW(input, &record, 1, &written);
  }
  return TRUE;
}

// Sets a screen buffer and its window to 80 x 25. The window must first fit into the
// buffer it will have; a console that cannot be resized (a terminal's own window)
// keeps its size, and the screen stands at the top left.
void SizeToScreen(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return;
  const SMALL_RECT fitting{0, 0,
                           std::min<SHORT>(static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left), kColumns - 1),
                           std::min<SHORT>(static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top), kRows - 1)};
  SetConsoleWindowInfo(output, TRUE, &fitting);
  SetConsoleScreenBufferSize(output, COORD{kColumns, kRows});
  const SMALL_RECT whole{0, 0, kColumns - 1, kRows - 1};
  SetConsoleWindowInfo(output, TRUE, &whole);
}

}  // namespace

struct Console::State {
  explicit State(Clock& c) : clock(c) {}

  void Draw(bool everything);
  // Whether the window shows the whole screen; when it stops doing so the notice goes
  // up, and when it does again the screen comes back whole.
  void CheckSize();
  void ShowNotice();
  void ShowCursor();
  void Drain();
  bool Wait(Millis deadline);
  // Blinking keeps time with the clock: shown one second, hidden the next, so that its
  // toggle falls on the clock's redraw and the wait for the next second is the only one.
  bool BlinkHidden();

  Clock& clock;
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE original = INVALID_HANDLE_VALUE;  // the buffer active before the program
  HANDLE output = INVALID_HANDLE_VALUE;    // the program's own buffer, or the original
  HANDLE stop_wake = nullptr;              // set when the console is closed
  bool own_buffer = false;
  DWORD saved_input_mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO saved_info{};
  CONSOLE_CURSOR_INFO saved_cursor{};
  bool released = false;

  bool have_wanted = false;
  pc::Page wanted{};
  bool wanted_cursor = false;
  int wanted_row = 0;
  int wanted_column = 0;
  bool blinking = false;
  bool blink_hidden = false;
  Millis blink_second = 0;  // the start of the next second when blinking last toggled
  // The last wait ended at its deadline with no input: the look at the keyboard that
  // follows it at once has nothing new to find.
  bool looked_just_now = false;
  // Input has come since the window's size was last looked at. A change of the buffer's
  // size comes as input too, so a redraw between keys need not ask for the size.
  bool size_check_due = true;

  bool too_small = false;
  bool notice_shown = false;
  int shown_columns = pc::kScreenColumns;
  SMALL_RECT notice_area{0, 0, kColumns - 1, kRows - 1};  // the part of the buffer the window can show

  bool written_valid = false;
  ConsoleCells written{};
  int cursor_shown = -1;  // -1 before the first draw, then 0 or 1
  COORD cursor_at{-1, -1};
  // The buffer size the last size event reported. Setting the size reports an event
  // too, of the same size: only a change means the user resized the window.
  COORD reported_size{kColumns, kRows};

  pc::TypeAhead keys;
  BeepPlayer beeps;
};

void Console::State::CheckSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return;
  // A window that can be as large as the screen is made so; one that cannot is made
  // the largest it can be, so that the notice stands whole at its top.
  if (WindowTooSmall(info) && !LargestTooSmall(info)) {
    SizeToScreen(output);
    if (!GetConsoleScreenBufferInfo(output, &info)) return;
  }
  const bool was_too_small = too_small;
  too_small = WindowTooSmall(info);
  shown_columns = ShownColumns(info);
  if (too_small && !was_too_small) {
    notice_area = LargestWindow(info);
    SetConsoleWindowInfo(output, TRUE, &notice_area);
    notice_shown = false;
  }
  if (was_too_small && !too_small) {
    written_valid = false;
    cursor_shown = -1;
  }
}

void Console::State::ShowNotice() {
  // Only what the window can show: Wine's console scrolls its terminal for a row below
  // the terminal's last, and the notice's first line would go with it.
  const ConsoleCells cells = NoticeCells(shown_columns);
  SMALL_RECT place = notice_area;
  WriteConsoleOutputW(output, cells.data(), COORD{kColumns, kRows}, COORD{0, 0}, &place);
  CONSOLE_CURSOR_INFO cursor = saved_cursor;
  cursor.bVisible = FALSE;
  SetConsoleCursorInfo(output, &cursor);
  cursor_shown = 0;
  written_valid = false;
  notice_shown = true;
}

bool Console::State::BlinkHidden() {
  // The start of the next second, read from two clocks, may move by a millisecond
  // within one second; a whole second is far past that.
  constexpr Millis kSameSecond = 500;
  const Millis next_second = clock.NextSecond();
  if (next_second - blink_second > kSameSecond) {
    blink_hidden = !blink_hidden;
    blink_second = next_second;
  }
  return blink_hidden;
}

void Console::State::Draw(bool everything) {
  if (!have_wanted || released) return;
  if (everything || !written_valid || too_small || size_check_due) {
    CheckSize();
    size_check_due = false;
  }
  if (too_small) {
    // The user cannot see the whole screen, so none of it is drawn; the clock and a
    // purge go on meanwhile.
    if (!notice_shown) ShowNotice();
    return;
  }
  blinking = AnyBlinking(wanted);
  const ConsoleCells cells = CellsOf(wanted, blinking && BlinkHidden());
  std::vector<CellRun> runs;
  if (everything || !written_valid) {
    for (int row = 0; row < pc::kScreenRows; ++row) runs.push_back(CellRun{row, 0, pc::kScreenColumns - 1});
  } else {
    runs = ChangedRuns(written, cells);
  }
  for (const CellBlock& block : BlocksOf(runs)) {
    SMALL_RECT place{static_cast<SHORT>(block.first), static_cast<SHORT>(block.top), static_cast<SHORT>(block.last),
                     static_cast<SHORT>(block.bottom)};
    WriteConsoleOutputW(output, cells.data(), COORD{kColumns, kRows},
                        COORD{static_cast<SHORT>(block.first), static_cast<SHORT>(block.top)}, &place);
  }
  written = cells;
  written_valid = true;
  ShowCursor();
}

void Console::State::ShowCursor() {
  const bool on_screen =
      wanted_row >= 1 && wanted_row <= pc::kScreenRows && wanted_column >= 1 && wanted_column <= pc::kScreenColumns;
  const int visible = wanted_cursor && on_screen ? 1 : 0;
  const COORD at{static_cast<SHORT>(wanted_column - 1), static_cast<SHORT>(wanted_row - 1)};
  if (visible && (at.X != cursor_at.X || at.Y != cursor_at.Y)) {
    SetConsoleCursorPosition(output, at);
    cursor_at = at;
  }
  if (visible == cursor_shown) return;
  CONSOLE_CURSOR_INFO cursor = saved_cursor;
  cursor.bVisible = visible != 0;
  SetConsoleCursorInfo(output, &cursor);
  cursor_shown = visible;
}

void Console::State::Drain() {
  bool resized = false;
  for (;;) {
    DWORD count = 0;
    if (!GetNumberOfConsoleInputEvents(input, &count) || count == 0) break;
    INPUT_RECORD records[64];
    DWORD got = 0;
    if (!ReadConsoleInputW(input, records, std::min<DWORD>(count, 64), &got) || got == 0) break;
    size_check_due = true;
    for (DWORD i = 0; i < got; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        const COORD size = record.Event.WindowBufferSizeEvent.dwSize;
        if (size.X != reported_size.X || size.Y != reported_size.Y) resized = true;
        reported_size = size;
      } else if (record.EventType == KEY_EVENT) {
        if (auto key = KeyEventOf(record.Event.KeyEvent)) {
          // The user cannot see what a key would act on, so none reaches the program,
          // not even a hot key; the beep says it went nowhere.
          if (too_small) {
            beeps.Play(DroppedKeyBeep());
            continue;
          }
          const WORD repeats = std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1);
          for (WORD n = 0; n < repeats; ++n) keys.push_back(*key);
        }
      }
    }
  }
  if (resized && !released) {
    SizeToScreen(output);
    Draw(true);
  }
}

bool Console::State::Wait(Millis deadline) {
  // Input already there signals the handle, so the wait returns at once for it: no look
  // at the input before waiting.
  looked_just_now = false;
  while (keys.empty()) {
    const Millis now = clock.Now();
    const Millis left = deadline - now;
    if (left <= 0) return false;
    Millis wait = std::min(left, kLongestWait);
    // Blinking cells change at the next second; nothing else needs a wake-up.
    if (blinking && !released) wait = std::min(wait, clock.NextSecond() - now);
    if (stop_noted.load() != 0) return false;  // the program acts on it at once
    const HANDLE wakes[2] = {input, stop_wake};
    const DWORD woke = WaitForMultipleObjects(2, wakes, FALSE, static_cast<DWORD>(std::max<Millis>(wait, 1)));
    if (woke == WAIT_OBJECT_0) {
      Drain();
    } else if (woke == WAIT_OBJECT_0 + 1) {
      return false;
    } else if (woke == WAIT_TIMEOUT) {
      // Only the blinking cells change by themselves; at the deadline the program draws
      // them with whatever else it changes, in the same write.
      if (clock.Now() >= deadline) {
        looked_just_now = true;
      } else if (blinking) {
        Draw(false);
      }
    } else {
      throw ConsoleUnavailable("the console's input was closed");
    }
  }
  return true;
}

Console::Console(Clock& clock) : state_(std::make_unique<State>(clock)) {
  State& s = *state_;
  s.input = GetStdHandle(STD_INPUT_HANDLE);
  if (s.input == INVALID_HANDLE_VALUE || s.input == nullptr || !GetConsoleMode(s.input, &s.saved_input_mode)) {
    throw ConsoleUnavailable("standard input is not a console");
  }
  // The console's active buffer even where standard output goes elsewhere.
  s.original = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  if (s.original == INVALID_HANDLE_VALUE) throw ConsoleUnavailable("the console has no screen buffer");
  GetConsoleScreenBufferInfo(s.original, &s.saved_info);
  if (!GetConsoleCursorInfo(s.original, &s.saved_cursor)) s.saved_cursor = CONSOLE_CURSOR_INFO{25, TRUE};
  s.output = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       CONSOLE_TEXTMODE_BUFFER, nullptr);
  s.own_buffer = s.output != INVALID_HANDLE_VALUE;
  if (!s.own_buffer) s.output = s.original;
  s.stop_wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (s.stop_wake == nullptr) throw ConsoleUnavailable("no event for the console's close");
  stop_wakes.store(s.stop_wake);
  SetConsoleCtrlHandler(OnControlKey, TRUE);
  Retake();
}

Console::~Console() {
  Release();
  SetConsoleCtrlHandler(OnControlKey, FALSE);
  stop_wakes.store(nullptr);
  CloseHandle(state_->stop_wake);
  if (state_->own_buffer) CloseHandle(state_->output);
  CloseHandle(state_->original);
}

void Console::Present(const pc::TextScreen& screen) {
  State& s = *state_;
  s.wanted = screen.page(0);
  s.have_wanted = true;
  s.wanted_cursor = screen.cursor_visible();
  s.wanted_row = screen.row();
  s.wanted_column = screen.column();
  s.Draw(false);
}

pc::TypeAhead& Console::Keys() { return state_->keys; }

// A wait that has just looked at the input and found none leaves nothing to read: the
// take that follows it asks the console for nothing.
void Console::Drain() {
  State& s = *state_;
  if (std::exchange(s.looked_just_now, false)) return;
  s.Drain();
}

bool Console::Wait(Millis deadline) { return state_->Wait(deadline); }

int Console::PendingStop() const { return stop_noted.load(); }

void Console::Played(std::string_view, const pc::Music& music) { state_->beeps.Play(music); }

void Console::Release() {
  State& s = *state_;
  if (s.released) return;
  s.released = true;
  break_input.store(nullptr);
  if (s.own_buffer) {
    SetConsoleActiveScreenBuffer(s.original);
  } else {
    SetConsoleScreenBufferSize(s.original, s.saved_info.dwSize);
    SetConsoleWindowInfo(s.original, TRUE, &s.saved_info.srWindow);
  }
  SetConsoleCursorInfo(s.original, &s.saved_cursor);
  SetConsoleMode(s.input, s.saved_input_mode);
}

void Console::Retake() {
  State& s = *state_;
  s.released = false;
  // Keys are read as events: no line editing, no echo, no mouse selection; Ctrl+C goes
  // to the control handler, and a change of the window's size is reported.
  SetConsoleMode(s.input, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  if (s.own_buffer) SetConsoleActiveScreenBuffer(s.output);
  SizeToScreen(s.output);
  break_input.store(s.input);
  s.cursor_shown = -1;
  s.cursor_at = COORD{-1, -1};
  s.Draw(true);
}

}  // namespace platform::windows
