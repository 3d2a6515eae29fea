#pragma once
// Real tones on Windows: the notes of played music go to a worker thread that sounds
// them with Beep one after another, so that the program never waits for the sound. The
// program's own timing is the music queue's (music.h), not this one's; where Beep
// finds no sound device the notes pass in silence.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "pc/music.h"

namespace platform::windows {

class BeepPlayer {
 public:
  // As many notes wait here as the music queue holds; more are dropped.
  static constexpr std::size_t kWaitingNotes = pc::MusicPlayer::kQueueEntries;

  BeepPlayer();
  ~BeepPlayer();
  BeepPlayer(const BeepPlayer&) = delete;
  BeepPlayer& operator=(const BeepPlayer&) = delete;

  void Play(const pc::Music& music);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<pc::Tone> waiting_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::windows
