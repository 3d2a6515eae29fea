#pragma once
// A clock for tests: time passes only when the program pauses, sleeps or waits, so no
// test ever sleeps. The date and time of day run on from a settable start.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/clock.h"

namespace platform::headless {

class VirtualClock : public Clock {
 public:
  VirtualClock();
  // Local date and time at virtual time 0 (default 12-22-2026 09:30:00).
  void SetStart(int year, int month, int day, int hour, int minute, int second);
  // Random numbers to hand out in turn, over and over (default: a fixed-seed generator).
  void SetRandomValues(std::vector<double> values);
  void Advance(Millis length) { now_ += length; }

  std::string DateText() override;
  std::string TimeText() override;
  Millis Now() override { return now_; }
  Millis NextSecond() override;
  void SleepUntil(Millis deadline) override;
  double Random() override;

 private:
  std::int64_t WallSeconds() const;
  std::int64_t start_seconds_ = 0;  // seconds since 1970 of virtual time 0, as UTC fields
  Millis now_ = 0;
  std::vector<double> random_values_;
  std::size_t next_random_ = 0;
  std::mt19937_64 generator_{20261222};
};

}  // namespace platform::headless
