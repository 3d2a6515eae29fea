#include "platform/terminal/terminal.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pc/cp437.h"
#include "pc/type_ahead.h"
#include "platform/posix/descriptor.h"
#include "platform/terminal/cursor_capability.h"
#include "platform/terminal/emergency_reset.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/keyboard_modes.h"
#include "platform/terminal/presentation.h"
#include "platform/terminal/whole_frame.h"

namespace platform::terminal {

namespace {

// ncurses waits a whole second after Esc by default to see whether a sequence follows.
constexpr int kEscapeDelayMs = 25;
// The longest single input wait; the loop around it watches the deadline.
constexpr Millis kLongestWait = 60000;

// ncursesw writes and reads UTF-8 only under a UTF-8 character type; a terminal started
// under the C locale still gets the box drawing characters.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  // terminfo marks a cancelled capability with the address -1.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
  return value;
}

// A parametrised capability as formatted for its parameters, nothing where it could not be.
std::string Formatted(const char* sequence) { return sequence != nullptr ? WithoutPadding(sequence) : std::string(); }

// What undoes the screen modes when the terminal must be reset without ncurses.
std::string ResetBytes() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmcup", "rmkx"}) bytes += WithoutPadding(Capability(name));
  return bytes;
}

}  // namespace

struct Terminal::State {
  State(Clock& program_clock, const TerminalDevice& device, bool ask_other_keys)
      : clock(program_clock),
        reset(fileno(device.input), fileno(device.output)),
        input_descriptor(fileno(device.input)),
        output(device.output),
        modes(ask_other_keys) {}

  class PendingInput;

  void BindKeys();
  void DrawCells(bool everything);
  bool DrawWholeFrame();
  cchar_t CharacterOf(const pc::Cell& cell);
  void PutCell(int index, const pc::Cell& cell);
  int PairOf(int foreground, int background);
  void ShowCursor();
  void SetCursorShape(int visibility);
  void ShowNotice();
  void Resized();
  std::optional<TermInput> Read(int timeout_ms);
  void Handle(TermInput input);
  void Drain();
  bool Wait(Millis deadline);
  bool InputClosed() const;
  void Send(std::string_view bytes);
  void ArmReset();
  void TakeReplies();

  Clock& clock;
  EmergencyReset reset;
  int input_descriptor;  // of the terminal's input
  std::FILE* output;
  SCREEN* screen = nullptr;
  std::string reset_bytes;
  bool released = false;

  KeyDecoder decoder;
  KeyboardModes modes;
  std::vector<TerminalReply> replies;  // answers decoded and not acted on yet
  pc::TypeAhead keys;
  std::deque<TermInput> put_back;

  ColourDepth depth = ColourDepth::kNone;
  std::map<std::pair<int, int>, int> pairs;
  int next_pair = 1;
  // The pair asked for last: a run of cells in the same colours asks for it again.
  std::pair<int, int> last_colours{-2, -2};
  int last_pair = 0;
  bool keys_bound = false;  // the decoder knows the terminal's keys (BindKeys)

  bool too_small = false;
  bool have_wanted = false;
  pc::Page wanted{};
  bool wanted_cursor = false;
  int wanted_row = 0;
  int wanted_column = 0;
  bool shown_valid = false;
  pc::Page shown{};
  int cursor_shape = -1;
  // The screen is blank in the normal attributes, as the start leaves it, and ncurses
  // knows it so: the first frame may be written whole (DrawWholeFrame).
  bool screen_blank = false;

  bool notice_shown = false;
  // The last wait ended at its deadline with no input: the look at the keyboard that
  // follows it at once has nothing new to find.
  bool looked_just_now = false;
  bool suspend_asked = false;  // a stop from job control, taken between two waits

  BellLimiter bell;
};

// ncurses has read every input of a key sequence when it hands over the first; the rest
// is taken from here without waiting.
class Terminal::State::PendingInput : public InputFeed {
 public:
  explicit PendingInput(State& state) : state_(state) {}
  std::optional<TermInput> Next() override { return state_.Read(0); }
  void PutBack(TermInput input) override { state_.put_back.push_front(input); }

 private:
  State& state_;
};

void Terminal::State::BindKeys() {
  const bool xterm_numbering = NumbersFunctionKeysAsXterm(Capability("kf13"));
  for (const auto& [name, key] : TerminfoKeyNames()) {
    // Function keys past F12 (the modified ones) mean nothing known on a terminal of
    // another numbering.
    if (!xterm_numbering && key.name == KeyName::kFunction && key.modifiers != 0) continue;
    std::string sequence = Capability(name.c_str());
    if (sequence.empty()) continue;
    int code = key_defined(sequence.c_str());
    if (code <= 0 || decoder.Knows(code)) continue;
    // ka1, kc1 and the like are keypad keys in application mode (xterm's ESC O w is
    // the 7), which the terminal sends for the keypad's digits once the program has
    // switched the keypad on.
    decoder.Bind(code, ApplicationKeypadKey(sequence).value_or(key));
  }
  // Keys that ncurses reports by its own codes without a terminfo string of their own.
  if (!decoder.Knows(KEY_ENTER)) decoder.Bind(KEY_ENTER, NamedKey{KeyName::kEnter});
  if (!decoder.Knows(KEY_BACKSPACE)) decoder.Bind(KEY_BACKSPACE, NamedKey{KeyName::kBackspace});
  if (!decoder.Knows(KEY_BREAK)) decoder.Bind(KEY_BREAK, NamedKey{KeyName::kBreak});
}

int Terminal::State::PairOf(int foreground, int background) {
  if (depth == ColourDepth::kNone) return 0;
  if (last_colours == std::pair{foreground, background}) return last_pair;
  auto found = pairs.find({foreground, background});
  if (found != pairs.end()) {
    last_colours = found->first;
    last_pair = found->second;
    return last_pair;
  }
  if (next_pair >= COLOR_PAIRS) return 0;
  const int pair = next_pair++;
#if NCURSES_EXT_COLORS
  init_extended_pair(pair, foreground, background);
#else
  init_pair(static_cast<short>(pair), static_cast<short>(foreground), static_cast<short>(background));
#endif
  pairs[{foreground, background}] = pair;
  return pair;
}

cchar_t Terminal::State::CharacterOf(const pc::Cell& cell) {
  const CellLook look = LookOf(cell.foreground, cell.background, depth);
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  int pair = PairOf(look.foreground, look.background);
  const wchar_t text[2] = {static_cast<wchar_t>(pc::Cp437ToUnicode(cell.character)), L'\0'};
  cchar_t character;
  setcchar(&character, text, attributes, 0, &pair);
  return character;
}

void Terminal::State::PutCell(int index, const pc::Cell& cell) {
  const cchar_t character = CharacterOf(cell);
  // At the bottom right corner this reports an error, as the cursor cannot move on,
  // but the character stands.
  mvwadd_wch(stdscr, index / pc::kScreenColumns, index % pc::kScreenColumns, &character);
}

void Terminal::State::SetCursorShape(int visibility) {
  if (cursor_shape == visibility) return;
  curs_set(visibility);
  cursor_shape = visibility;
}

void Terminal::State::ShowCursor() {
  const bool on_screen =
      wanted_row >= 1 && wanted_row <= pc::kScreenRows && wanted_column >= 1 && wanted_column <= pc::kScreenColumns;
  // A hidden cursor is left where the last cell was drawn: taking it back to its
  // place would cost the update a move and a write of its own.
  if (wanted_cursor && on_screen) {
    leaveok(stdscr, FALSE);
    wmove(stdscr, wanted_row - 1, wanted_column - 1);
    SetCursorShape(1);
  } else {
    leaveok(stdscr, TRUE);
    SetCursorShape(0);
  }
}

// The cells go into ncurses' picture of the screen as for any update; the terminal is
// sent the frame's own bytes, which leave the attributes and the cursor where ncurses
// had them (normal, at the top left corner of the cleared screen), and ncurses is told
// that the screen shows its picture, so that its update has nothing left to draw but
// the cursor, and the bottom right cell where writing it would scroll the screen.
// Without a sequence it needs, the frame is left to ncurses.
bool Terminal::State::DrawWholeFrame() {
  const std::string address = Capability("cup");
  const std::string normal = Capability("sgr0");
  const std::string foreground = Capability("setaf");
  const std::string background = Capability("setab");
  if (depth != ColourDepth::kNone && (foreground.empty() || background.empty())) return false;
  if (address.empty() || normal.empty()) return false;
  FrameCodes codes;
  codes.normal = WithoutPadding(normal);
  codes.bold = WithoutPadding(Capability("bold"));
  codes.blink = WithoutPadding(Capability("blink"));
  codes.default_colours = WithoutPadding(Capability("op"));
  codes.foreground = [&foreground](int colour) { return Formatted(tiparm(foreground.c_str(), colour)); };
  codes.background = [&background](int colour) { return Formatted(tiparm(background.c_str(), colour)); };
  codes.row_start = [&address](int row) { return Formatted(tiparm(address.c_str(), row, 0)); };
  // A terminal that wraps at the last column at once (auto margins without the glitch
  // that holds the wrap) scrolls when the bottom right cell is written.
  const bool with_corner = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
  const std::optional<std::string> bytes = WholeFrameBytes(wanted, depth, codes, with_corner);
  if (!bytes) return false;
  // Each glyph takes one column: a row goes into the window as it stands.
  std::array<cchar_t, pc::kScreenColumns> row{};
  for (int r = 0; r < pc::kScreenRows; ++r) {
    for (int c = 0; c < pc::kScreenColumns; ++c) {
      row[static_cast<std::size_t>(c)] = CharacterOf(wanted[static_cast<std::size_t>(r * pc::kScreenColumns + c)]);
    }
    mvwadd_wchnstr(stdscr, r, 0, row.data(), pc::kScreenColumns);
  }
  shown = wanted;
  shown_valid = true;
  notice_shown = false;
  screen_blank = false;
  ShowCursor();
  wnoutrefresh(stdscr);
  Send(*bytes);
  // What the terminal now shows, the bottom right cell still blank without the corner;
  // the rows ncurses need not look at again marked so.
  constexpr int kLastRow = pc::kScreenRows - 1;
  copywin(newscr, curscr, 0, 0, 0, 0, kLastRow - 1, pc::kScreenColumns - 1, FALSE);
  copywin(newscr, curscr, kLastRow, 0, kLastRow, 0, kLastRow, pc::kScreenColumns - (with_corner ? 1 : 2), FALSE);
  wtouchln(newscr, 0, with_corner ? pc::kScreenRows : kLastRow, 0);
  doupdate();
  return true;
}

void Terminal::State::DrawCells(bool everything) {
  if ((everything || !shown_valid) && screen_blank && DrawWholeFrame()) return;
  screen_blank = false;
  if (everything || !shown_valid) {
    for (int i = 0; i < pc::kScreenRows * pc::kScreenColumns; ++i) PutCell(i, wanted[static_cast<std::size_t>(i)]);
  } else {
    for (int i : ChangedCells(shown, wanted)) PutCell(i, wanted[static_cast<std::size_t>(i)]);
  }
  shown = wanted;
  shown_valid = true;
  notice_shown = false;
  ShowCursor();
  wrefresh(stdscr);
}

void Terminal::State::ShowNotice() {
  screen_blank = false;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  const std::vector<std::string> lines = NoticeLines(COLS);
  for (int row = 0; row < LINES && row < static_cast<int>(lines.size()); ++row) {
    mvwaddnstr(stdscr, row, 0, lines[static_cast<std::size_t>(row)].c_str(), std::max(COLS, 0));
  }
  SetCursorShape(0);
  shown_valid = false;
  notice_shown = true;
  wrefresh(stdscr);
}

void Terminal::State::Resized() {
  const bool was_too_small = too_small;
  too_small = LINES < pc::kScreenRows || COLS < pc::kScreenColumns;
  if (too_small) {
    ShowNotice();
  } else if (was_too_small || !shown_valid) {
    werase(stdscr);
    if (have_wanted) DrawCells(true);
  }
}

std::optional<TermInput> Terminal::State::Read(int timeout_ms) {
  if (!put_back.empty()) {
    TermInput input = put_back.front();
    put_back.pop_front();
    return input;
  }
  wtimeout(stdscr, timeout_ms);
  wint_t value = 0;
  const int kind = wget_wch(stdscr, &value);
  if (kind == ERR) return std::nullopt;
  return TermInput{kind == KEY_CODE_YES, static_cast<std::uint32_t>(value)};
}

// In one write, however long: a frame the terminal gets in pieces of the stream's
// buffer costs it a wake and a push for each.
void Terminal::State::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  std::fflush(output);
  posix::WriteAll(fileno(output), bytes);
}

// A reset that comes where no destructor runs switches the keyboard report off too,
// while the alternate screen whose report it is still shows.
void Terminal::State::ArmReset() { reset.Arm(modes.Restore() + reset_bytes); }

// The terminal's answers are acted on between two keys: the keys after an answer that
// switched a report on are read as reports.
void Terminal::State::TakeReplies() {
  for (const TerminalReply& reply : replies) {
    if (!released) Send(modes.OnReply(reply));
  }
  replies.clear();
  decoder.SetAltKeysReported(modes.AltKeysReported());
  decoder.SetKeypadReportedApart(modes.KeypadReportedApart());
  if (!released) ArmReset();
}

void Terminal::State::Handle(TermInput input) {
  // The keys are looked up in the terminal's entry when the first input comes, not
  // before the first frame.
  if (!keys_bound) {
    BindKeys();
    keys_bound = true;
  }
  if (input.key_code && input.value == KEY_RESIZE) {
    Resized();
    return;
  }
  PendingInput more(*this);
  auto key = decoder.Decode(input, more);
  if (!replies.empty()) TakeReplies();
  if (!key) return;
  // The user cannot see what a key would act on, so none reaches the program, not even
  // a hot key; the beep says it went nowhere.
  if (too_small) {
    beep();
    return;
  }
  keys.push_back(*key);
}

void Terminal::State::Drain() {
  while (auto input = Read(0)) Handle(*input);
}

// A terminal that went away (its window closed while hang-ups are ignored, as under
// nohup) makes every read return at once; without this check a wait would spin.
bool Terminal::State::InputClosed() const {
  pollfd watch{input_descriptor, POLLIN, 0};
  if (poll(&watch, 1, 0) <= 0) return false;
  return (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Input already there ends the first wait at once, so none is looked for before it;
// where no wait follows (keys waiting, the deadline passed) it is taken in first.
bool Terminal::State::Wait(Millis deadline) {
  looked_just_now = false;
  if (!keys.empty() || deadline <= clock.Now()) Drain();
  while (keys.empty()) {
    if (TakeSuspendRequest()) suspend_asked = true;
    if (PendingStopSignal() != 0 || suspend_asked) return false;  // the program acts on it at once
    const Millis left = deadline - clock.Now();
    if (left <= 0) return false;
    // Sleeps in the terminal's input wait until input comes or the time is up.
    if (auto input = Read(static_cast<int>(std::min(left, kLongestWait)))) {
      Handle(*input);
      Drain();
    } else if (clock.Now() < deadline) {
      if (InputClosed()) throw TerminalUnavailable("the terminal was closed");
    } else {
      looked_just_now = true;
    }
  }
  return true;
}

Terminal::Terminal(Clock& clock, const TerminalDevice& device) {
  if (!isatty(fileno(device.input))) throw TerminalUnavailable("standard input is not a terminal");
  UseUtf8Characters();
  const char* type = device.type != nullptr ? device.type : std::getenv("TERM");
  const std::string type_name = type != nullptr ? type : "";
  // Every screen is drawn by placing the cursor; without it nothing would stand where
  // it belongs. Asked before ncurses changes the terminal's modes.
  if (!CanPlaceCursor(device.type, fileno(device.output))) {
    throw TerminalUnavailable("terminal type \"" + type_name +
                              "\" cannot place the cursor; use a full-screen terminal");
  }
  state_ = std::make_unique<State>(clock, device, MayAskForOtherKeys(type_name));
  use_extended_names(TRUE);
  state_->screen = newterm(device.type, device.output, device.input);
  if (state_->screen == nullptr) throw TerminalUnavailable("unknown terminal type \"" + type_name + "\"");
  set_term(state_->screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  // ncurses would look at the input twice during every update, to break it off for a
  // key; our updates are a few cells, and the wait after them sees the key anyway.
  typeahead(-1);
  if (has_colors() && start_color() == OK) {
    // Every cell is drawn in a colour pair of its own, so the terminal's own colours
    // are free for pair 0; ncurses then ends each update with a shorter reset, which
    // keeps a tick of the clock to a few dozen bytes.
    use_default_colors();
    state_->depth = DepthOf(COLORS);
  }
  // Until its screen has once been given back and taken again, ncurses writes out what
  // it holds at every move of the cursor: each tick of the clock would take a write
  // for the move and one for the cells. The round is made before anything is drawn.
  endwin();
  wrefresh(stdscr);
  state_->screen_blank = true;
  state_->decoder.OnReply([state = state_.get()](const TerminalReply& reply) { state->replies.push_back(reply); });
  state_->reset_bytes = ResetBytes();
  state_->ArmReset();
  // On the alternate screen, which ncurses has switched to: the kitty protocol keeps
  // its report for each screen.
  state_->Send(state_->modes.Questions());
  state_->too_small = LINES < pc::kScreenRows || COLS < pc::kScreenColumns;
  if (state_->too_small) {
    // Most terminals open at 80 x 24. Those that take the request grow and report their
    // new size like any resize; a dimension already large enough is kept.
    const std::string request = ResizeRequest(std::max(LINES, pc::kScreenRows), std::max(COLS, pc::kScreenColumns));
    std::fwrite(request.data(), 1, request.size(), device.output);
    std::fflush(device.output);
  }
}

Terminal::~Terminal() {
  Release();
  delscreen(state_->screen);
}

void Terminal::Present(const pc::TextScreen& screen) {
  State& s = *state_;
  s.wanted = screen.page(0);
  s.have_wanted = true;
  s.wanted_cursor = screen.cursor_visible();
  s.wanted_row = screen.row();
  s.wanted_column = screen.column();
  if (s.released) return;
  if (s.too_small) {
    if (!s.notice_shown) s.ShowNotice();
    return;
  }
  s.DrawCells(false);
}

pc::TypeAhead& Terminal::Keys() { return state_->keys; }

// A wait that has just looked at the input and found none leaves nothing to read: the
// take that follows it asks the terminal for nothing.
void Terminal::Drain() {
  State& s = *state_;
  if (std::exchange(s.looked_just_now, false)) return;
  s.Drain();
}

// A stop from job control gives the terminal back as the program would for another
// program, stops, and takes the terminal again and redraws it once continued; the
// wait then goes on to its deadline.
bool Terminal::Wait(Millis deadline) {
  State& s = *state_;
  for (;;) {
    const bool key = s.Wait(deadline);
    if (!s.suspend_asked) return key;
    s.suspend_asked = false;
    const bool was_released = s.released;
    Release();
    StopAsJobControlAsks();
    if (!was_released) Retake();
  }
}

int Terminal::PendingStop() const { return PendingStopSignal(); }

void Terminal::Played(std::string_view, const pc::Music& music) {
  const bool sounds =
      std::any_of(music.tones.begin(), music.tones.end(), [](const pc::Tone& t) { return t.frequency > 0; });
  if (sounds && state_->bell.MayRing(state_->clock.Now())) beep();
}

void Terminal::Release() {
  State& s = *state_;
  if (s.released) return;
  s.Send(s.modes.Restore());
  s.screen_blank = false;
  endwin();
  s.reset.Disarm();
  s.reset.LeaveSignalsToNextProgram();
  s.released = true;
}

void Terminal::Retake() {
  State& s = *state_;
  if (!s.released) return;
  s.released = false;
  s.reset.TakeSignalsBack();
  s.ArmReset();
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  s.Send(s.modes.Resume());
}

}  // namespace platform::terminal
