#pragma once
// How the text screen looks on a terminal: the colours a terminal can show for the DOS
// colours, which cells need drawing, and how often the bell may ring.

#include <cstdint>
#include <string>
#include <vector>

#include "pc/screen.h"
#include "platform/clock.h"
#include "platform/enlarge_notice.h"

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
std::vector<int> ChangedCells(const pc::Page& shown, const pc::Page& wanted);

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
