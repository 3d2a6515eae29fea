/*
 * Serves dates and times from the wall clock and waiting from the steady clock. DateText and
 * TimeText share the local time that Local caches, while SleepUntil takes deadlines on the scale
 * of Now, not of the wall clock.
 */
#include "platform/system_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace platform {

SystemClock::SystemClock(LocalTime local_now) : local_now_(local_now), random_(std::random_device{}()) {}

std::tm SystemClock::Local() {
  using namespace std::chrono;
  const long long second = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  // Compared for inequality, so that a wall clock set back also refreshes the cache.
  if (second != local_second_) {
    local_ = local_now_();
    local_second_ = second;
  }
  return local_;
}

std::string SystemClock::DateText() {
  std::tm local = Local();
  char text[48];
  // tm_mon counts from 0 and tm_year from 1900: 0 and 95 print as 01 and 1995.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  return text;
}

std::string SystemClock::TimeText() {
  std::tm local = Local();
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

Millis SystemClock::Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Millis SystemClock::NextSecond() {
  using namespace std::chrono;
  auto wall = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // At 300 ms past a wall second this gives Now() + 700; exactly on a second, Now() + 1000.
  return Now() + (1000 - wall % 1000);
}

void SystemClock::SleepUntil(Millis deadline) {
  Millis wait = deadline - Now();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

double SystemClock::Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

}  // namespace platform
