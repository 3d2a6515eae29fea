/*
 * Queues notes under a mutex and sounds them on one worker thread. Play adds notes and wakes the
 * worker, which takes them in order; the destructor sets the stop flag, wakes it and joins.
 */
#include "platform/windows/beep_player.h"

#include <windows.h>

namespace platform::windows {
namespace {

// The frequencies Beep can sound; a note outside them is played as a rest.
constexpr double kLowest = 37;
constexpr double kHighest = 32767;

}  // namespace

// The thread starts at once, so worker_ is declared after the members Work uses.
BeepPlayer::BeepPlayer() : worker_([this] { Work(); }) {}

BeepPlayer::~BeepPlayer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_one();
  worker_.join();
}

void BeepPlayer::Play(const pc::Music& music) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const pc::Tone& tone : music.tones) {
      if (waiting_.size() >= kWaitingNotes) break;
      waiting_.push_back(tone);
    }
  }
  wake_.notify_one();
}

void BeepPlayer::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    const pc::Tone tone = waiting_.front();
    waiting_.pop_front();
    // Unlocked while the note sounds, so that Play can add more meanwhile.
    lock.unlock();
    // A duration of 100 with 75 sounding beeps for 75, then sleeps 25.
    Millis rest = tone.duration;
    if (tone.frequency >= kLowest && tone.frequency <= kHighest && tone.sounding > 0) {
      Beep(static_cast<DWORD>(tone.frequency), static_cast<DWORD>(tone.sounding));
      rest -= tone.sounding;
    }
    if (rest > 0) Sleep(static_cast<DWORD>(rest));
    lock.lock();
  }
}

}  // namespace platform::windows
