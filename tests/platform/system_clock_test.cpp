// The machine's clock asks the system for the local time once a second of the wall
// clock, however many of its texts are drawn in it: under Windows each asking is a
// round trip to the Wine server.

#include "platform/system_clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

int g_askings = 0;

// 23:59:58 on 12-31-2026, whenever asked.
std::tm CountedLocalNow() {
  ++g_askings;
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 31;
  local.tm_hour = 23;
  local.tm_min = 59;
  local.tm_sec = 58;
  return local;
}

TEST(SystemClock, TheDateAndTimeOfOneSecondComeFromOneAskingOfTheSystem) {
  g_askings = 0;
  platform::SystemClock clock{CountedLocalNow};
  for (int redraw = 0; redraw < 10; ++redraw) {
    EXPECT_EQ(clock.DateText(), "12-31-2026");
    EXPECT_EQ(clock.TimeText(), "23:59:58");
  }
  // Twenty texts drawn within a few microseconds: one asking, two where a second of
  // the wall clock began in between.
  EXPECT_GE(g_askings, 1);
  EXPECT_LE(g_askings, 2);
}

}  // namespace
