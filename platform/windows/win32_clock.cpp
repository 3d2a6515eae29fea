// The machine's clock on Windows: the local time as the system keeps it, the
// performance counter's monotonic time through steady_clock, and Sleep.

#include <windows.h>

#include <chrono>
#include <cstdio>

#include "platform/system_clock.h"

namespace platform {

SystemClock::SystemClock() : random_(std::random_device{}()) {}

std::string SystemClock::DateText() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  char text[48];
  std::snprintf(text, sizeof text, "%02u-%02u-%04u", local.wMonth, local.wDay, local.wYear);
  return text;
}

std::string SystemClock::TimeText() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  char text[48];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", local.wHour, local.wMinute, local.wSecond);
  return text;
}

Millis SystemClock::Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Millis SystemClock::NextSecond() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return Now() + (1000 - local.wMilliseconds);
}

void SystemClock::SleepUntil(Millis deadline) {
  const Millis wait = deadline - Now();
  if (wait > 0) Sleep(static_cast<DWORD>(wait));
}

double SystemClock::Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

}  // namespace platform
