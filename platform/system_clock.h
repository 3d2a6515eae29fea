#pragma once
// The machine's clock: local date and time, a monotonic time, sleeping, and random
// numbers seeded from the operating system. The local time is the one piece each
// system keeps its own way; its backend hands it in.

#include <ctime>
#include <random>

#include "platform/clock.h"

namespace platform {

class SystemClock : public Clock {
 public:
  using LocalTime = std::tm (*)();
  explicit SystemClock(LocalTime local_now);
  std::string DateText() override;
  std::string TimeText() override;
  Millis Now() override;
  Millis NextSecond() override;
  void SleepUntil(Millis deadline) override;
  double Random() override;

 private:
  // The local time of the wall clock's current second: the date and the time drawn
  // together ask the system once (under Windows each asking costs a round trip).
  std::tm Local();

  LocalTime local_now_;
  long long local_second_ = -1;  // the second of the epoch `local_` belongs to
  std::tm local_{};
  std::mt19937_64 random_;
};

}  // namespace platform
