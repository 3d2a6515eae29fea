#pragma once
// How the text screen looks on a terminal: the colours a terminal can show for the DOS
// colours, which cells need drawing, and how often the bell may ring.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/screen.h"

namespace platform::terminal {

// kDirect: a direct-colour terminal (more than 256 colours), whose colour numbers are
// RGB values rather than palette entries.
enum class ColourDepth { kNone, kEight, kSixteen, k256, kDirect };

// The depth to use on a terminal that reports `colours` colours (0 for none).
ColourDepth DepthOf(int colours);

// What a cell's colours become on a terminal: colour numbers of its palette (-1 for
// none), bold where bright foregrounds have no colour of their own, blinking for the
// foregrounds 16 to 31.
struct CellLook {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool operator==(const CellLook&) const = default;
};

CellLook LookOf(int foreground, int background, ColourDepth depth);

// Indices into a page of the cells of `wanted` that differ from `shown`.
std::vector<int> ChangedCells(const Page& shown, const Page& wanted);

// The notice shown instead of the screen while the window is too small for it: its two
// sentences, each on a line of its own.
inline constexpr const char* kEnlargeNotice = "Please enlarge the window to 80 x 25.";
inline constexpr const char* kKeysIgnoredNotice = "Keys are ignored until the window is large enough.";

// The lines of the notice in a window `columns` wide: each sentence from the start of a
// line, broken between words where the window is narrower (a word wider than the
// window is cut).
std::vector<std::string> NoticeLines(int columns);

// The xterm request that a terminal change its window to `rows` by `columns` (text
// cells), which xterm, the VTE terminals and others honour and the rest ignore.
std::string ResizeRequest(int rows, int columns);

// Lets the bell ring at most once a second, however much music is played.
class BellLimiter {
 public:
  bool MayRing(Millis now);

 private:
  bool rung_ = false;
  Millis last_ = 0;
};

}  // namespace platform::terminal
