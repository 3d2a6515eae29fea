#pragma once
// The tone generator: the music strings of the programs ("MB L40 o4 ABAB") parsed into
// notes and played through a background queue of 32 entries timed by the clock. The
// timing holds even where no sound comes out, so loops paced by music keep their pace.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace pc {

struct Tone {
  double frequency = 0;           // hertz; 0 for a rest
  platform::Millis duration = 0;  // the whole length of the entry in the queue
  platform::Millis sounding = 0;  // how much of it sounds (articulation); 0 for a rest
  bool operator==(const Tone&) const = default;
};

struct Music {
  std::vector<Tone> tones;
  bool background = false;  // MB given (the last of MB and MF counts)
};

// Parses a music string. Every string starts from the defaults T120 L4 O4 MN MF.
// A malformed string raises Failure 5 (illegal function call).
Music ParseMusic(std::string_view text);

// Where played music goes: the terminal's bell, or a recording double.
class ToneSink {
 public:
  virtual ~ToneSink() = default;
  virtual void Played(std::string_view text, const Music& music) = 0;
};

class MusicPlayer {
 public:
  static constexpr std::size_t kQueueEntries = 32;

  MusicPlayer(platform::Clock& clock, ToneSink& sink) : clock_(clock), sink_(sink) {}

  // Queues the notes of `text`. In background mode returns at once unless the queue is
  // full, then waits for room; in foreground mode returns when its notes have played.
  void Play(std::string_view text);

  // Monotonic time at which the queue has room for `entries` more entries (now, when
  // it has room already).
  platform::Millis RoomAt(std::size_t entries);
  std::size_t queued();

 private:
  void Expire(platform::Millis now);
  platform::Clock& clock_;
  ToneSink& sink_;
  std::deque<platform::Millis> ends_;  // end time of every queued entry, in play order
};

}  // namespace pc
