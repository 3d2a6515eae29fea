#pragma once
// The machine's clock: local date and time, a monotonic time, sleeping, and random
// numbers seeded from the operating system.

#include <random>

#include "platform/clock.h"

namespace platform {

class SystemClock : public Clock {
 public:
  SystemClock();
  std::string DateText() override;
  std::string TimeText() override;
  Millis Now() override;
  Millis NextSecond() override;
  void SleepUntil(Millis deadline) override;
  double Random() override;

 private:
  std::mt19937_64 random_;
};

}  // namespace platform
