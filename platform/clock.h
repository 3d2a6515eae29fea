#pragma once
// The clock: the system date and time as the programs show them, a monotonic time for
// pauses and music, plain sleeping, and random numbers.

#include <cstdint>
#include <string>

namespace platform {

// Monotonic milliseconds since some start; only differences mean anything.
using Millis = std::int64_t;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string DateText() = 0;  // local date, "mm-dd-yyyy"
  virtual std::string TimeText() = 0;  // local time, "hh:mm:ss"
  virtual Millis Now() = 0;
  // Monotonic time at which the local time of day next reaches a whole second.
  virtual Millis NextSecond() = 0;
  // Sleeps until `deadline`, keys or not (music timing).
  virtual void SleepUntil(Millis deadline) = 0;
  virtual double Random() = 0;  // 0 <= r < 1
};

}  // namespace platform
