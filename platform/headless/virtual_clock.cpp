/*
 * Keeps virtual time as a millisecond count that moves only through Advance and SleepUntil. The
 * wall clock is derived from it on demand: WallSeconds adds the elapsed seconds to the start, and
 * CivilOf splits the sum into the fields that DateText and TimeText print.
 */
#include "platform/headless/virtual_clock.h"

#include <chrono>
#include <cstdio>

namespace platform::headless {

namespace {

// The virtual wall clock keeps no time zone: its date and time are taken as UTC, by the
// civil calendar of <chrono>, which every platform's library has alike.
struct CivilTime {
  int year, month, day, hour, minute, second;
};

CivilTime CivilOf(std::int64_t wall_seconds) {
  using namespace std::chrono;
  const sys_seconds moment{seconds{wall_seconds}};
  // Rounds down rather than towards zero, so a moment before 1970 falls on the right day and its
  // time of day is not negative.
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{moment - day};
  return CivilTime{static_cast<int>(date.year()),
                   static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())),
                   static_cast<int>(time.hours().count()),
                   static_cast<int>(time.minutes().count()),
                   static_cast<int>(time.seconds().count())};
}

}  // namespace

VirtualClock::VirtualClock() { SetStart(2026, 12, 22, 9, 30, 0); }

void VirtualClock::SetStart(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / month / day};
  // Leaves now_ alone, so time that has already passed is added to the new start.
  start_seconds_ = (date + hours{hour} + minutes{minute} + seconds{second}).time_since_epoch().count();
}

void VirtualClock::SetRandomValues(std::vector<double> values) {
  random_values_ = std::move(values);
  next_random_ = 0;
}

std::int64_t VirtualClock::WallSeconds() const { return start_seconds_ + now_ / 1000; }

std::string VirtualClock::DateText() {
  const CivilTime now = CivilOf(WallSeconds());
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
  return text;
}

std::string VirtualClock::TimeText() {
  const CivilTime now = CivilOf(WallSeconds());
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  return text;
}

// On an exact second the answer is the following one, 2000 giving 3000, so a loop that sleeps
// until it moves on.
Millis VirtualClock::NextSecond() { return (now_ / 1000 + 1) * 1000; }

void VirtualClock::SleepUntil(Millis deadline) {
  // A deadline already past changes nothing; the clock is not turned back.
  if (deadline > now_) now_ = deadline;
}

double VirtualClock::Random() {
  if (random_values_.empty()) return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
  // The index wraps round: with two values set, the third call returns the first again.
  double value = random_values_[next_random_ % random_values_.size()];
  ++next_random_;
  return value;
}

}  // namespace platform::headless
