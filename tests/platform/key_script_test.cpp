/*
 * Checks the scripted keyboard and the virtual clock that stand in for a user and for real time.
 * ParseKeyScript turns text into steps, each a key with the directions written before it, and
 * ScriptedKeys plays the steps against the clock. The main rule is when a key gets typed: a plain
 * key only when the program waits for one, an {Ahead} key without any wait, a {During} key inside
 * a pause. Time moves only through waits, sleeps and Advance, so expected times are exact.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/scripted_keys.h"
#include "platform/headless/virtual_clock.h"
#include "platform/stop_signals.h"

namespace {

using pc::KeyEvent;
using platform::headless::ParseKeyScript;
using platform::headless::ScriptedKeys;
using platform::headless::ScriptEnded;
using platform::headless::VirtualClock;

// The text is two bytes, a zero and the scan code. The braced list keeps the zero, which a C
// string would take as its end.
KeyEvent Extended(int scan, int shift = 0, bool prefix = false) {
  return KeyEvent{std::string{'\0', static_cast<char>(scan)}, static_cast<std::uint8_t>(scan),
                  static_cast<std::uint8_t>(shift), prefix};
}
// No text at all, only a scan code and shift state. The shift comes first here, the other way
// round from Extended and Character.
KeyEvent Combination(int shift, int scan, bool prefix = false) {
  return KeyEvent{"", static_cast<std::uint8_t>(scan), static_cast<std::uint8_t>(shift), prefix};
}
KeyEvent Character(char c, int scan, int shift = 0) {
  return KeyEvent{std::string(1, c), static_cast<std::uint8_t>(scan), static_cast<std::uint8_t>(shift), false};
}

struct NamedKeyCase {
  const char* script;
  KeyEvent key;
};

// The shift values are bits that add up: S is 2, C is 4, A is 8, N is 32 and K is 64, so {C-A-Del}
// carries 12 and {N-C-A-Del} 44. X sets no bit but the separate prefix flag, which tells {X-Del}
// from {Del}. Letters after A- may be in either case. A plain capital such as "C" carries no shift
// state.
TEST(KeyScriptTest, NamedKeysAreTheEventsTheBiosGives) {
  const std::vector<NamedKeyCase> cases = {
      {"{Enter}", Character('\r', 28)},
      {"{Esc}", Character('\x1b', 1)},
      {"{Bksp}", Character('\b', 14)},
      {"{Tab}", Character('\t', 15)},
      {"{LBrace}", Character('{', 26)},
      {"{RBrace}", Character('}', 27)},
      {"{F1}", Extended(59)},
      {"{F2}", Extended(60)},
      {"{F10}", Extended(68)},
      {"{S-F10}", Extended(93, 2)},
      {"{C-F10}", Extended(103, 4)},
      {"{A-F2}", Extended(105, 8)},
      {"{A-F4}", Extended(107, 8)},
      {"{F11}", Extended(133)},
      {"{F12}", Extended(134)},
      {"{PgDn}", Extended(81)},
      {"{PgUp}", Extended(73)},
      {"{Home}", Extended(71)},
      {"{End}", Extended(79)},
      {"{Up}", Extended(72)},
      {"{Down}", Extended(80)},
      {"{Left}", Extended(75)},
      {"{Right}", Extended(77)},
      {"{Ins}", Extended(82)},
      {"{Del}", Extended(83)},
      {"{X-Del}", Extended(83, 0, true)},
      {"{C-Break}", Combination(4, 70)},
      {"{X-C-Break}", Combination(4, 70, true)},
      {"{C-A-Del}", Combination(12, 83)},
      {"{C-A-Ins}", Combination(12, 82)},
      {"{N-C-A-Del}", Combination(44, 83)},
      {"{K-C-A-Del}", Combination(76, 83)},
      {"{X-C-A-Ins}", Combination(12, 82, true)},
      {"{A-X}", Extended(45, 8)},
      {"{A-q}", Extended(16, 8)},
      {"{A-M}", Extended(50, 8)},
      {"C", Character('C', 46)},
  };
  for (const NamedKeyCase& c : cases) {
    const auto steps = ParseKeyScript(c.script);
    // The checks below index the first step, so an empty result has to stop the test here.
    ASSERT_EQ(steps.size(), 1U) << c.script;
    EXPECT_EQ(steps[0].key, c.key) << c.script;
    EXPECT_EQ(steps[0].idle_before, 0) << c.script;
    EXPECT_FALSE(steps[0].ahead) << c.script;
  }
}

// Only an opening brace is special: the second } after {Enter} is typed as itself, and Enter adds
// a carriage return to the text.
TEST(KeyScriptTest, PlainCharactersAreTypedAsTheyStand) {
  const auto steps = ParseKeyScript("Ab 1{Enter}}");
  std::string typed;
  for (const auto& step : steps) typed += step.key.text;
  EXPECT_EQ(typed, "Ab 1\r}");
  EXPECT_EQ(steps[0].key, Character('A', 30));
  EXPECT_EQ(steps[1].key, Character('b', 48));
}

// Directions pile up until a key takes them and then start afresh. The two waits before {F10} add
// up to 1500 ms, while the C after it has no idle time and is not ahead.
TEST(KeyScriptTest, DirectionsBelongToTheKeyThatFollows) {
  const auto steps = ParseKeyScript("A{Wait 3}B{Wait 0.5}{Wait 1}{Ahead}{F10}C{During}D");
  ASSERT_EQ(steps.size(), 5U);
  EXPECT_TRUE(steps[4].during);
  EXPECT_FALSE(steps[3].during);
  EXPECT_EQ(steps[0].idle_before, 0);
  EXPECT_EQ(steps[1].idle_before, 3000);
  EXPECT_EQ(steps[2].idle_before, 1500);
  EXPECT_TRUE(steps[2].ahead);
  EXPECT_EQ(steps[2].key, Extended(68));
  EXPECT_EQ(steps[3].idle_before, 0);
  EXPECT_FALSE(steps[3].ahead);
}

// Names are matched by case, so {enter} and {Signal term} fail. A direction with no key after it,
// as in "A{Wait 2}", is refused rather than ignored, and numbers too large to hold must fail
// instead of wrapping.
TEST(KeyScriptTest, MalformedScriptsAreRefused) {
  for (const char* script : {"{Foo}",    "{}",        "{enter}",   "{S-Foo}",       "{Q-Del}",        "{S-}",
                             "{C-X}",    "{F0}",      "{F13}",     "{F1x}",         "{F99999999999}", "{Wait}",
                             "{Wait x}", "{Wait -1}", "{Wait 3x}", "{Wait 1e99}",   "{Enter",         "A{Wait 2}",
                             "A{Ahead}", "A{During}", "{Signal}",  "{Signal KILL}", "{Signal term}"}) {
    EXPECT_THROW(ParseKeyScript(script), std::invalid_argument) << script;
  }
}

class ScriptedKeysTest : public testing::Test {
 protected:
  // The clock is declared first because the keys are constructed from it.
  VirtualClock clock;
  ScriptedKeys keys{clock};
};

// Take alone never makes the user type a plain key; WaitForKey does, and only when no key is
// waiting already. The counter still goes up for the wait that was answered at once, which makes
// three.
TEST_F(ScriptedKeysTest, TheUserTypesTheNextKeyWhenTheProgramWaits) {
  keys.Append("AB");
  EXPECT_EQ(keys.Take(), std::nullopt);  // looking is not waiting
  EXPECT_TRUE(keys.WaitForKey(clock.Now() + 1000));
  EXPECT_EQ(keys.keys_waiting(), 1U);
  EXPECT_TRUE(keys.WaitForKey(clock.Now() + 1000));  // the key still waits: nothing more typed
  EXPECT_EQ(keys.keys_waiting(), 1U);
  EXPECT_EQ(keys.Take(), Character('A', 30));
  EXPECT_TRUE(keys.WaitForKey(clock.Now() + 1000));
  EXPECT_EQ(keys.Take(), Character('B', 48));
  EXPECT_EQ(clock.Now(), 0);
  EXPECT_EQ(keys.waits(), 3);
}

// Idle time runs on across waits. The first wait uses up 1000 of the 3000 ms and fails at its
// deadline; the second needs only the remaining 2000 and ends there, long before its own deadline.
TEST_F(ScriptedKeysTest, AWaitLetsTimePassBeforeTheKey) {
  keys.Append("{Wait 3}A");
  EXPECT_FALSE(keys.WaitForKey(clock.Now() + 1000));  // the user is still idle
  EXPECT_EQ(clock.Now(), 1000);
  EXPECT_EQ(keys.keys_waiting(), 0U);
  EXPECT_TRUE(keys.WaitForKey(clock.Now() + 60000));
  EXPECT_EQ(clock.Now(), 3000);
  EXPECT_EQ(keys.Take(), Character('A', 30));
}

// Both keys are already in the buffer as the pause begins, so it ends at once with no time gone.
// Pauses do not count as waits.
TEST_F(ScriptedKeysTest, AheadKeysAreTypedBeforeAPause) {
  keys.Append("{Ahead}Y{Ahead}N");
  EXPECT_TRUE(keys.WaitDuringPause(clock.Now() + 1000));
  EXPECT_EQ(keys.keys_waiting(), 2U);
  EXPECT_EQ(clock.Now(), 0);
  EXPECT_EQ(keys.waits(), 0);
}

// A plain key stays in the script during a pause, which therefore runs its full length.
TEST_F(ScriptedKeysTest, APauseIsNotWaitingForAKey) {
  keys.Append("Y");
  EXPECT_FALSE(keys.WaitDuringPause(clock.Now() + 1000));
  EXPECT_EQ(clock.Now(), 1000);
  EXPECT_FALSE(keys.script_done());
  EXPECT_EQ(keys.waits(), 0);
}

// The first pause covers 1000 of the 1500 ms, so the second ends half way through, at 1500. N has
// no wait of its own and is typed at once in the third.
TEST_F(ScriptedKeysTest, ADuringKeyIsTypedInAPauseOnceItsWaitHasPassed) {
  keys.Append("{Wait 1.5}{During}Y{During}N");
  EXPECT_FALSE(keys.WaitDuringPause(clock.Now() + 1000));
  EXPECT_EQ(keys.keys_waiting(), 0U);
  EXPECT_TRUE(keys.WaitDuringPause(clock.Now() + 1000));
  EXPECT_EQ(clock.Now(), 1500);
  EXPECT_EQ(keys.Take(), Character('Y', 21));
  EXPECT_TRUE(keys.WaitDuringPause(clock.Now() + 1000));
  EXPECT_EQ(clock.Now(), 1500);
  EXPECT_EQ(keys.Take(), Character('N', 49));
  EXPECT_EQ(keys.waits(), 0);
}

// Ahead keys can be found without any wait before them, so the search sees all three and takes the
// middle one.
TEST_F(ScriptedKeysTest, TakingAChosenKeyLeavesTheOthersInOrder) {
  keys.Append("{Ahead}A{Ahead}B{Ahead}C");
  auto is_b = [](const KeyEvent& key) { return key.text == "B"; };
  EXPECT_EQ(keys.TakeFirstOf(is_b), Character('B', 48));
  EXPECT_EQ(keys.TakeFirstOf(is_b), std::nullopt);
  EXPECT_EQ(keys.Take(), Character('A', 30));
  EXPECT_EQ(keys.Take(), Character('C', 46));
}

// Running out of script is an exception only when the program waits for a key. Take and pauses go
// on as with an idle user, and appending more keys makes waiting possible again.
TEST_F(ScriptedKeysTest, WaitingPastTheEndOfTheScriptEndsTheRun) {
  keys.Append("A");
  EXPECT_TRUE(keys.WaitForKey(clock.Now() + 1000));
  EXPECT_EQ(keys.Take(), Character('A', 30));
  EXPECT_EQ(keys.Take(), std::nullopt);  // a look at the keyboard is harmless
  EXPECT_FALSE(keys.WaitDuringPause(clock.Now() + 1000));
  EXPECT_THROW(keys.WaitForKey(clock.Now() + 1000), ScriptEnded);
  keys.Append("B");  // a test may go on with more keys
  EXPECT_TRUE(keys.WaitForKey(clock.Now() + 1000));
  EXPECT_EQ(keys.Take(), Character('B', 48));
}

// A signal is sent once the user's idle time before it has passed, whether the program
// waits for a key or pauses, and ends the wait there; the keys after it stay unsent.
TEST_F(ScriptedKeysTest, ASignalIsSentAfterItsWaitDuringPausesToo) {
  struct Case {
    const char* script;
    int signal_number;
    bool pausing;
    platform::Millis sent_at;
  };
  const Case cases[] = {
      {"{Signal TERM}A", SIGTERM, false, 0},
      {"{Wait 2.5}{Signal HUP}A", platform::kHangUpSignal, true, 2500},
      {"{Wait 2.5}{Signal INT}A", SIGINT, false, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A new clock and keyboard for each case, so that times count from 0 and no signal is left
    // pending from the case before.
    VirtualClock case_clock;
    ScriptedKeys case_keys{case_clock};
    case_keys.Append(c.script);
    // The time limit ends the loop if the signal is never sent. With a wait of 2.5 seconds, two
    // rounds run to their deadlines at 1000 and 2000 ms and the third is cut short at 2500.
    while (case_keys.PendingStop() == 0 && case_clock.Now() < 10000) {
      const bool key = c.pausing ? case_keys.WaitDuringPause(case_clock.Now() + 1000)
                                 : case_keys.WaitForKey(case_clock.Now() + 1000);
      EXPECT_FALSE(key);
    }
    EXPECT_EQ(case_keys.PendingStop(), c.signal_number);
    EXPECT_EQ(case_clock.Now(), c.sent_at);
    EXPECT_FALSE(case_keys.WaitForKey(case_clock.Now() + 1000)) << "a wait with a signal pending ends at once";
    EXPECT_EQ(case_keys.keys_waiting(), 0U);
    // The key after the signal was never typed, so the script still has something left.
    EXPECT_FALSE(case_keys.script_done());
  }
}

TEST(VirtualClockTest, TimePassesOnlyWhenTheProgramWaits) {
  VirtualClock clock;
  EXPECT_EQ(clock.DateText(), "12-22-2026");
  EXPECT_EQ(clock.TimeText(), "09:30:00");
  // One second before the new year, so that a single step has to carry through the time, the day,
  // the month and the year.
  clock.SetStart(2026, 12, 31, 23, 59, 59);
  clock.SleepUntil(999);
  EXPECT_EQ(clock.Now(), 999);
  EXPECT_EQ(clock.TimeText(), "23:59:59");
  // NextSecond gives the first whole second after now, in the same count as Now. Standing exactly
  // on 1000 it answers 2000, so a sleep until that time always makes progress.
  EXPECT_EQ(clock.NextSecond(), 1000);
  clock.SleepUntil(500);  // never backwards
  EXPECT_EQ(clock.Now(), 999);
  clock.Advance(1);
  EXPECT_EQ(clock.DateText(), "01-01-2027");
  EXPECT_EQ(clock.TimeText(), "00:00:00");
  EXPECT_EQ(clock.NextSecond(), 2000);
}

// Two clocks left alone give the same sequence, which makes runs repeatable. Values set by hand
// come in order and start over when used up, as the third call shows.
TEST(VirtualClockTest, RandomNumbersComeInTurnOrFromAFixedSeed) {
  VirtualClock first;
  VirtualClock second;
  for (int i = 0; i < 20; ++i) {
    const double r = first.Random();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    EXPECT_EQ(r, second.Random());
  }
  first.SetRandomValues({0.25, 0.5});
  EXPECT_EQ(first.Random(), 0.25);
  EXPECT_EQ(first.Random(), 0.5);
  EXPECT_EQ(first.Random(), 0.25);
}

}  // namespace
