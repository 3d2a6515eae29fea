/*
 * Drives a keyboard with scripted keys and a virtual clock, against which the length of a wait can
 * be checked exactly. The keyboard matches keys against its trap table and throws a TrappedKey for
 * an enabled trap; other keys are handed back or left waiting. The first tests check the table
 * alone, the later ones reading, waiting and pausing on top of it. A trap has to be added and then
 * enabled before it matches.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "platform/headless/recorders.h"
#include "platform/headless/scripted_keys.h"
#include "platform/headless/virtual_clock.h"
#include "platform/stop_signals.h"

namespace {

using pc::CharacterKey;
using pc::CombinationKey;
using pc::ExtendedKey;
using pc::KeyEvent;
using pc::TrapAction;
using pc::TrappedKey;
using pc::TrapTable;
using platform::headless::ScriptEnded;
namespace shift = pc::shift;

// The hot keys both programs arm at start.
void AddHotKeys(TrapTable& traps) {
  // A function key is given by its number and also matches with Shift, Ctrl or Alt held; a
  // combination is given by its shift flags and scan code. Nothing matches until EnableAll is
  // called.
  traps.AddFunctionKey(2, TrapAction::kShutdown);
  traps.AddFunctionKey(10, TrapAction::kReturnToMenu);
  traps.AddCombination(shift::kCtrl, 70, TrapAction::kReturnToMenu);
  traps.AddCombination(shift::kCtrl | shift::kAlt, 82, TrapAction::kReturnToMenu);
  traps.AddCombination(shift::kCtrl | shift::kAlt, 83, TrapAction::kReturnToMenu);
}

// The action of the TrappedKey that `action` raises; nothing when it raises none.
template <typename Action>
std::optional<TrapAction> TrapActionOf(Action&& action) {
  // Other exceptions, such as ScriptEnded, pass through and fail the test, so they can't be
  // mistaken for the absence of a trap.
  try {
    action();
  } catch (const TrappedKey& trapped) {
    return trapped.action;
  }
  return std::nullopt;
}

struct TrapCase {
  const char* what;
  KeyEvent key;
  std::optional<TrapAction> action;
};

constexpr auto kShutdown = TrapAction::kShutdown;
constexpr auto kMenu = TrapAction::kReturnToMenu;
constexpr std::uint8_t kCtrlAlt = shift::kCtrl | shift::kAlt;

TEST(TrapTableTest, HotKeysMatchAsTheKeyboardSendsThem) {
  TrapTable traps;
  AddHotKeys(traps);
  // A combination defined with the right Shift, to show both Shift keys count as one.
  traps.AddCombination(shift::kRightShift | shift::kCtrl, 31, kShutdown);
  traps.EnableAll();
  // F2 has a scan code for each shift state: 60 alone, 85 with Shift, 95 with Ctrl, 105 with Alt,
  // and all four lead to one trap. Num Lock or the extended prefix doesn't stop a function key. A
  // combination is stricter: Shift, Ctrl, Alt, Num Lock and Caps Lock have to be as defined, with
  // either Shift key standing for the other, while Scroll Lock and Insert are ignored. The
  // extended prefix rules it out, as for the separate Del key.
  const std::vector<TrapCase> cases = {
      {"F2", ExtendedKey(60), kShutdown},
      {"Shift+F2", ExtendedKey(85, shift::kLeftShift), kShutdown},
      {"Ctrl+F2", ExtendedKey(95, shift::kCtrl), kShutdown},
      {"Alt+F2", ExtendedKey(105, shift::kAlt), kShutdown},
      {"F2 with Num Lock", ExtendedKey(60, shift::kNumLock), kShutdown},
      {"F10", ExtendedKey(68), kMenu},
      {"Shift+F10", ExtendedKey(93, shift::kRightShift), kMenu},
      {"Ctrl+F10", ExtendedKey(103, shift::kCtrl), kMenu},
      {"Alt+F10", ExtendedKey(113, shift::kAlt), kMenu},
      {"F10 with the extended prefix", ExtendedKey(68, 0, true), kMenu},
      {"F1", ExtendedKey(59), std::nullopt},
      {"F3", ExtendedKey(61), std::nullopt},
      {"Alt+F4", ExtendedKey(107, shift::kAlt), std::nullopt},
      {"F12", ExtendedKey(134), std::nullopt},
      {"a character key", CharacterKey('D', 32), std::nullopt},

      {"Ctrl+Break", CombinationKey(shift::kCtrl, 70), kMenu},
      {"Ctrl+Alt+Ins", CombinationKey(kCtrlAlt, 82), kMenu},
      {"Ctrl+Alt+Del", CombinationKey(kCtrlAlt, 83), kMenu},
      {"Ctrl+Alt+Del with key text", ExtendedKey(83, kCtrlAlt), kMenu},
      {"Ctrl+Alt+Del with Scroll Lock", CombinationKey(kCtrlAlt | shift::kScrollLock, 83), kMenu},
      {"Ctrl+Alt+Ins with Insert", CombinationKey(kCtrlAlt | shift::kInsert, 82), kMenu},
      {"Ctrl+Break with Scroll Lock and Insert", CombinationKey(shift::kCtrl | shift::kScrollLock | shift::kInsert, 70),
       kMenu},
      {"Ctrl+Alt+Del with Num Lock", CombinationKey(kCtrlAlt | shift::kNumLock, 83), std::nullopt},
      {"Ctrl+Alt+Del with Caps Lock", CombinationKey(kCtrlAlt | shift::kCapsLock, 83), std::nullopt},
      {"Ctrl+Break with Caps Lock", CombinationKey(shift::kCtrl | shift::kCapsLock, 70), std::nullopt},
      {"Ctrl+Shift+Break", CombinationKey(shift::kCtrl | shift::kLeftShift, 70), std::nullopt},
      {"Ctrl+Alt+Break", CombinationKey(kCtrlAlt, 70), std::nullopt},
      {"Ctrl+Del", CombinationKey(shift::kCtrl, 83), std::nullopt},
      {"Alt+Del", CombinationKey(shift::kAlt, 83), std::nullopt},
      {"Del", ExtendedKey(83), std::nullopt},
      {"Ctrl+Alt+Shift+Del", CombinationKey(kCtrlAlt | shift::kRightShift, 83), std::nullopt},
      {"the separate Del key", CombinationKey(kCtrlAlt, 83, true), std::nullopt},
      {"the separate Ins key", CombinationKey(kCtrlAlt, 82, true), std::nullopt},
      {"Ctrl+Pause/Break", CombinationKey(shift::kCtrl, 70, true), std::nullopt},

      {"right Shift as defined", CombinationKey(shift::kRightShift | shift::kCtrl, 31), kShutdown},
      {"left Shift for the right", CombinationKey(shift::kLeftShift | shift::kCtrl, 31), kShutdown},
      {"both Shift keys", CombinationKey(shift::kLeftShift | shift::kRightShift | shift::kCtrl, 31), kShutdown},
      {"no Shift at all", CombinationKey(shift::kCtrl, 31), std::nullopt},
  };
  for (const TrapCase& c : cases) EXPECT_EQ(traps.Match(c.key), c.action) << c.what;
}

TEST(TrapTableTest, OnlyEnabledTrapsMatch) {
  TrapTable traps;
  AddHotKeys(traps);
  const std::vector<KeyEvent> hot_keys = {ExtendedKey(60), ExtendedKey(68), CombinationKey(shift::kCtrl, 70),
                                          CombinationKey(kCtrlAlt, 82), CombinationKey(kCtrlAlt, 83)};
  for (const KeyEvent& key : hot_keys) EXPECT_EQ(traps.Match(key), std::nullopt) << "before enabling";
  traps.EnableAll();
  for (const KeyEvent& key : hot_keys) EXPECT_NE(traps.Match(key), std::nullopt) << "enabled";
  traps.DisableAll();
  for (const KeyEvent& key : hot_keys) EXPECT_EQ(traps.Match(key), std::nullopt) << "disabled";
  traps.EnableAll();
  // The traps are enabled again first, so that the empty result is due to Clear and not to
  // DisableAll.
  traps.Clear();
  for (const KeyEvent& key : hot_keys) EXPECT_EQ(traps.Match(key), std::nullopt) << "cleared";
}

class KeyboardTest : public testing::Test {
 protected:
  KeyboardTest() {
    AddHotKeys(keyboard.traps());
    keyboard.traps().EnableAll();
  }

  platform::headless::VirtualClock clock;
  platform::headless::ScriptedKeys keys{clock};
  platform::headless::CountingDisplay display;
  pc::TextScreen screen;
  // Declared last because it is built from the four members above.
  pc::Keyboard keyboard{keys, clock, display, screen};
};

TEST_F(KeyboardTest, ReadingConsumesATrappedKeyAndRaisesItsAction) {
  keys.TypeNow(ExtendedKey(68));
  keys.TypeNow(CharacterKey('A', 30));
  keys.TypeNow(ExtendedKey(60));
  // Num Lock keeps this from matching the Ctrl+Alt+Del trap, so it comes back as an ordinary key.
  // The trapped keys before it are gone once thrown: the read after F10 gives the A behind it.
  keys.TypeNow(CombinationKey(kCtrlAlt | shift::kNumLock, 83));
  EXPECT_EQ(TrapActionOf([&] { keyboard.ReadKeyNoWait(); }), kMenu);
  EXPECT_EQ(keyboard.ReadKeyNoWait(), CharacterKey('A', 30));
  EXPECT_EQ(TrapActionOf([&] { keyboard.ReadKeyNoWait(); }), kShutdown);
  EXPECT_EQ(keyboard.ReadKeyNoWait(), CombinationKey(kCtrlAlt | shift::kNumLock, 83));
  EXPECT_EQ(keyboard.ReadKeyNoWait(), std::nullopt);
  EXPECT_EQ(keys.keys_waiting(), 0U);
}

// A pause never takes an ordinary key: the one that ends it, and every key behind it,
// is left for the next input in the order typed. A trapped key acts from anywhere in
// the buffer, and only it is taken.
TEST_F(KeyboardTest, APauseEndsOnAKeyAndLeavesItForTheNextInput) {
  struct Case {
    const char* script;
    platform::Millis ends_at;
    std::optional<TrapAction> action;
    std::vector<KeyEvent> left;
  };
  const KeyEvent y = CharacterKey('Y', 21);
  const KeyEvent n = CharacterKey('N', 49);
  // {Ahead} keys are in the buffer when the pause starts; {During} keys arrive while it runs,
  // {Wait 0.4} putting them at 400 on the clock. In the sixth case F10 is taken from between Y and
  // N, which stay. In the seventh Y ends the pause at 0, before F10 arrives. In the last the 1000
  // run out before the Y due at 1500. The unmarked Y after {C-Break} is not in the buffer at all.
  const Case cases[] = {
      {"{Ahead}Y", 0, std::nullopt, {y}},
      {"{Ahead}Y{Ahead}N", 0, std::nullopt, {y, n}},
      {"{Wait 0.4}{During}Y", 400, std::nullopt, {y}},
      {"{Wait 0.4}{During}{F2}", 400, kShutdown, {}},
      {"{Ahead}{C-Break}Y", 0, kMenu, {}},
      {"{Ahead}Y{Ahead}{F10}{Ahead}N", 0, kMenu, {y, n}},
      {"{Ahead}Y{Wait 0.4}{During}{F10}", 0, std::nullopt, {y}},
      {"{Wait 1.5}{During}Y", 1000, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    // Each case needs a clock at 0 and a buffer without the keys of the case before.
    platform::headless::VirtualClock case_clock;
    platform::headless::ScriptedKeys case_keys{case_clock};
    pc::Keyboard case_keyboard{case_keys, case_clock, display, screen};
    AddHotKeys(case_keyboard.traps());
    case_keyboard.traps().EnableAll();
    case_keys.Append(c.script);
    EXPECT_EQ(TrapActionOf([&] { case_keyboard.Pause(1000); }), c.action) << c.script;
    EXPECT_EQ(case_clock.Now(), c.ends_at) << c.script;
    // The rest is taken straight from the key source, not through the keyboard, so a leftover hot
    // key would be listed and not thrown.
    std::vector<KeyEvent> left;
    while (auto key = case_keys.Take()) left.push_back(*key);
    EXPECT_EQ(left, c.left) << c.script;
  }
}

TEST_F(KeyboardTest, ATrappedKeyDuringAPauseActsAtOnce) {
  keys.Append("{Ahead}{F2}{Ahead}{C-Break}Q");
  // Both hot keys are in the buffer already, but a pause raises only the first and leaves the
  // second for the next call. The Q has no mark and so isn't waiting afterwards.
  EXPECT_EQ(TrapActionOf([&] { keyboard.Pause(1000); }), kShutdown);
  EXPECT_EQ(TrapActionOf([&] { keyboard.Pause(1000); }), kMenu);
  EXPECT_EQ(clock.Now(), 0);
  EXPECT_EQ(keys.keys_waiting(), 0U);
}

TEST_F(KeyboardTest, APauseWithoutKeysLastsItsLength) {
  keys.Append("Y");  // the scripted user answers questions, not pauses
  keyboard.Pause(1000);
  EXPECT_EQ(clock.Now(), 1000);
  keyboard.Pause(250);
  EXPECT_EQ(clock.Now(), 1250);
  // Pause takes a length, WaitForKey a point on the clock, here 1250 + 1000 = 2250. This wait
  // brings out the Y that both pauses left alone.
  EXPECT_TRUE(keyboard.WaitForKey(clock.Now() + 1000));
  EXPECT_EQ(keyboard.ReadKeyNoWait(), CharacterKey('Y', 21));
}

TEST_F(KeyboardTest, WaitingShowsTheScreenFirstAndLeavesTheKeyWaiting) {
  // Nothing is scripted, so the wait throws instead of running to its deadline.
  EXPECT_THROW(keyboard.WaitForKey(1000), ScriptEnded);
  EXPECT_EQ(display.presents, 1);  // shown before the wait that ended the script

  keys.TypeNow(ExtendedKey(68));
  EXPECT_TRUE(keyboard.WaitForKey(1000));
  EXPECT_EQ(display.presents, 2);
  EXPECT_EQ(keys.keys_waiting(), 1U);  // a trapped key acts when it is read, not before
  EXPECT_EQ(TrapActionOf([&] { keyboard.ReadKeyNoWait(); }), kMenu);
}

// A termination signal is acted on at every look at the keyboard: reading a key, a key
// wait and a pause raise it with its number, and no waiting key is taken.
TEST_F(KeyboardTest, ATerminationSignalIsRaisedAtTheNextLookAtTheKeyboard) {
  const std::pair<const char*, std::function<void()>> looks[] = {
      {"reading a key", [&] { keyboard.ReadKeyNoWait(); }},
      {"a key wait", [&] { keyboard.WaitForKey(clock.Now() + 1000); }},
      {"a pause", [&] { keyboard.Pause(1000); }},
  };
  // The looks run with SIGTERM, the hang-up signal and SIGINT in turn, which shows that the number
  // raised is the one sent.
  int signal_number = SIGTERM;
  for (const auto& [name, look] : looks) {
    SCOPED_TRACE(name);
    keys.TypeNow(CharacterKey('A', 30));
    keys.SendSignal(signal_number);
    std::optional<int> raised;
    try {
      look();
    } catch (const pc::StopRequested& stop) {
      raised = stop.signal_number;
    }
    EXPECT_EQ(raised, signal_number);
    EXPECT_EQ(keys.keys_waiting(), 1U);
    // The wait and the pause gave up before using any of their 1000 milliseconds.
    EXPECT_EQ(clock.Now(), 0);
    // With the signal set back to 0 the read gives the key instead of throwing. That read also
    // empties the buffer, on which the count of 1 in the next round depends.
    keys.SendSignal(0);
    EXPECT_EQ(keyboard.ReadKeyNoWait(), CharacterKey('A', 30));
    signal_number = signal_number == SIGTERM ? platform::kHangUpSignal : SIGINT;
  }
}

}  // namespace
