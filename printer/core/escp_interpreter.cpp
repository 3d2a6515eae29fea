/*
 * Turns a job's bytes into pages of positioned text runs. PrintJob splits the bytes into
 * characters, which Head prints, and whole codes, which change the PrinterState or move the head;
 * Head hands each ejected page to the sink. Head reads the caller's state afresh at each step, so
 * a new pitch or line spacing counts from the next character or line feed. The head's position and
 * the open page last for one job, while the state carries over.
 */
#include "printer/core/escp_interpreter.h"

#include <algorithm>
#include <cstdint>

#include "printer/core/escp_codes.h"

namespace printer {
namespace {

constexpr char kBackspace = '\x08';
constexpr char kTab = '\x09';
constexpr char kLineFeed = '\x0A';
constexpr char kFormFeed = '\x0C';
constexpr char kCarriageReturn = '\x0D';
constexpr char kCondensedOn = '\x0F';   // SI
constexpr char kCondensedOff = '\x12';  // DC2

class Head {
 public:
  Head(PrinterState& state, int sheet_length, const PageSink& sink)
      : state_(state), sheet_length_(sheet_length), sink_(sink) {}

  void Print(char character) {
    const int width = CharacterWidth(PitchOf(state_));
    // Wraps before a character rather than after one: 80 pica characters of 102 units fill the
    // 8160 exactly, and only an 81st starts a new line. A full line that ends in CR LF thus leaves
    // no blank line behind it.
    if (x_ + width > kLineWidth) {  // no room left on the line: the printer starts the next
      x_ = 0;
      LineFeed();
    }
    const TypeStyle style{PitchOf(state_), state_.bold, state_.italic, state_.underline};
    if (page_.runs.empty() || !Continues(page_.runs.back(), style)) page_.runs.push_back({x_, y_, style, {}});
    page_.runs.back().text += character;
    x_ += width;
  }

  void CarriageReturn() { x_ = 0; }

  // Keeps the column. With 36-unit lines on a 2376-unit page, the 66th line stands at 2340 and the
  // next feed reaches 2376, which ejects.
  void LineFeed() {
    y_ += state_.line_spacing;
    if (y_ >= PageLength()) Eject();
  }

  void FormFeed() {
    x_ = 0;
    Eject();
  }

  void Tab() {
    const int stop = CharacterWidth(PitchOf(state_)) * kTabEvery;
    // The next stop is strictly to the right: pica stops are 816 units apart, so a head at 816
    // goes to 1632, while one at 7344 stays, as 8160 is the line's end.
    const int next = (x_ / stop + 1) * stop;
    if (next < kLineWidth) x_ = next;  // past the last stop the tab does nothing
  }

  void Backspace() { x_ = std::max(0, x_ - CharacterWidth(PitchOf(state_))); }

  void Finish() {
    if (!page_.runs.empty()) Eject();
  }

  int pages() const { return pages_; }

 private:
  // A run stores only its start, so its end is computed: three pica characters from 0 end at 306.
  // A head moved elsewhere by a backspace or tab fails the match and opens a new run.
  bool Continues(const TextRun& run, const TypeStyle& style) const {
    return run.y == y_ && run.style == style &&
           run.x + static_cast<int>(run.text.size()) * CharacterWidth(style.pitch) == x_;
  }

  // Computed at each line feed, since a job may change its page length in mid-page.
  int PageLength() const { return std::min(state_.page_length, sheet_length_); }

  // Leaves x_ alone, so a line feed across the page's end goes on in the same column. A page
  // without text counts too when a form feed ejects it.
  void Eject() {
    ++pages_;
    sink_(std::move(page_));
    page_ = Page{};
    y_ = 0;
  }

  PrinterState& state_;
  const int sheet_length_;
  const PageSink& sink_;
  Page page_;
  int x_ = 0;
  int y_ = 0;
  int pages_ = 0;
};

std::uint8_t Parameter(std::string_view code, std::size_t at) { return static_cast<std::uint8_t>(code[at]); }

// ESC - takes 1 or "1" for on, 0 or "0" for off; anything else changes nothing.
void SetUnderline(PrinterState& state, std::uint8_t value) {
  if (value == 1 || value == '1') state.underline = true;
  if (value == 0 || value == '0') state.underline = false;
}

// Acts on a complete ESC code; says whether it was one the printer knows.
bool Escape(std::string_view code, PrinterState& state, Head& head) {
  switch (code[1]) {
    case '@':
      // The line begun before a reset starts afresh at the left margin.
      state = PrinterState{};
      // The paper does not move: y_ and the runs already on the page stay.
      head.CarriageReturn();
      return true;
    case 'M': state.base_pitch = 12; return true;
    case 'P': state.base_pitch = 10; return true;
    case 'g': state.base_pitch = 15; return true;
    case kCondensedOn: state.condensed = true; return true;
    case 'E': state.bold = true; return true;
    case 'F': state.bold = false; return true;
    case '4': state.italic = true; return true;
    case '5': state.italic = false; return true;
    case '-': SetUnderline(state, Parameter(code, 2)); return true;
    case '0': state.line_spacing = kLineUnitsPerInch / 8; return true;
    case '2': state.line_spacing = kLineUnitsPerInch / 6; return true;
    case '3': state.line_spacing = Parameter(code, 2); return true;
    case 'C':
      // A page of no length (no inches, or lines of no spacing) is refused: the page
      // keeps the length it had.
      if (code.size() == 3) {
        if (state.line_spacing == 0) return false;
        // Fixed in units at the spacing now in effect: 66 lines of 36 give 2376, and a later
        // spacing code does not alter it.
        state.page_length = Parameter(code, 2) * state.line_spacing;
        return true;
      }
      if (Parameter(code, 3) == 0) return false;
      // The longer form carries inches in its last byte: 11 gives 2376 units.
      state.page_length = Parameter(code, 3) * kLineUnitsPerInch;
      return true;
    default: return false;
  }
}

// Acts on a control byte; says whether it was one the printer knows.
bool Control(char byte, PrinterState& state, Head& head) {
  switch (byte) {
    case kCarriageReturn: head.CarriageReturn(); return true;
    case kLineFeed: head.LineFeed(); return true;
    case kFormFeed: head.FormFeed(); return true;
    case kTab: head.Tab(); return true;
    case kBackspace: head.Backspace(); return true;
    case kCondensedOn: state.condensed = true; return true;
    case kCondensedOff: state.condensed = false; return true;
    default: return false;
  }
}

}  // namespace

int PitchOf(const PrinterState& state) {
  if (!state.condensed || state.base_pitch == 15) return state.base_pitch;
  return state.base_pitch == 12 ? 20 : 17;
}

JobSummary PrintJob(std::string_view bytes, PrinterState& state, int sheet_length, const PageSink& sink) {
  Head head(state, sheet_length, sink);
  JobSummary summary;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const char byte = bytes[at];
    if (!IsControlByte(static_cast<std::uint8_t>(byte))) {
      head.Print(byte);
      ++at;
      continue;
    }
    const CodeSpan span = MeasureCode(bytes.substr(at));
    const std::string_view code = bytes.substr(at, span.length);
    // Completeness is tested first because Escape reads parameters by index. A cut-off code spans
    // all remaining bytes, so it is counted once and ends the loop.
    const bool known = span.complete && (byte == kEsc ? Escape(code, state, head) : Control(byte, state, head));
    if (!known) ++summary.skipped_codes;
    at += span.length;
  }
  head.Finish();
  summary.pages = head.pages();
  return summary;
}

}  // namespace printer
