#include "platform/headless/virtual_clock.h"

#include <cstdio>
#include <ctime>

namespace platform::headless {

VirtualClock::VirtualClock() { SetStart(2026, 12, 22, 9, 30, 0); }

void VirtualClock::SetStart(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  start_seconds_ = timegm(&fields);
}

void VirtualClock::SetRandomValues(std::vector<double> values) {
  random_values_ = std::move(values);
  next_random_ = 0;
}

std::int64_t VirtualClock::WallSeconds() const { return start_seconds_ + now_ / 1000; }

std::string VirtualClock::DateText() {
  std::time_t seconds = WallSeconds();
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", fields.tm_mon + 1, fields.tm_mday, fields.tm_year + 1900);
  return text;
}

std::string VirtualClock::TimeText() {
  std::time_t seconds = WallSeconds();
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", fields.tm_hour, fields.tm_min, fields.tm_sec);
  return text;
}

Millis VirtualClock::NextSecond() { return (now_ / 1000 + 1) * 1000; }

void VirtualClock::SleepUntil(Millis deadline) {
  if (deadline > now_) now_ = deadline;
}

double VirtualClock::Random() {
  if (random_values_.empty()) return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
  double value = random_values_[next_random_ % random_values_.size()];
  ++next_random_;
  return value;
}

}  // namespace platform::headless
