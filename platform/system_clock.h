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
  LocalTime local_now_;
  std::mt19937_64 random_;
};

}  // namespace platform
