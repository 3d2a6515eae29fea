// The type-ahead buffer of the real key sources: the oldest key first, and a key picked
// out of the middle with the others left in their order.

#include "pc/type_ahead.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using pc::CharacterKey;
using pc::ExtendedKey;
using pc::KeyEvent;
using pc::TypeAhead;

const KeyEvent kA = CharacterKey('A', 30);
const KeyEvent kB = CharacterKey('B', 48);
const KeyEvent kF10 = ExtendedKey(pc::scan::kF1 + 9);

bool IsF10(const KeyEvent& key) { return key == kF10; }

TEST(TypeAheadTest, TakeFirstOfPicksTheOldestMatchAndKeepsTheRestInOrder) {
  struct Case {
    const char* what;
    std::vector<KeyEvent> before;
    std::optional<KeyEvent> taken;
    std::vector<KeyEvent> after;
  };
  const Case cases[] = {
      {"between two keys", {kA, kF10, kB}, kF10, {kA, kB}},
      {"twice, the first goes", {kF10, kA, kF10}, kF10, {kA, kF10}},
      {"none waiting", {kA, kB}, std::nullopt, {kA, kB}},
      {"an empty buffer", {}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    TypeAhead keys(c.before.begin(), c.before.end());
    EXPECT_EQ(pc::TakeFirstOf(keys, IsF10), c.taken) << c.what;
    EXPECT_EQ(std::vector<KeyEvent>(keys.begin(), keys.end()), c.after) << c.what;
  }
}

TEST(TypeAheadTest, TakeOldestGoesInTheOrderTheKeysCame) {
  TypeAhead keys{kB, kA};
  EXPECT_EQ(pc::TakeOldest(keys), kB);
  EXPECT_EQ(pc::TakeOldest(keys), kA);
  EXPECT_EQ(pc::TakeOldest(keys), std::nullopt);
}

// A keyboard whose device holds `pending` keys until it is drained, and gives one more
// to a wait.
class FakeKeyboard : public pc::TypeAheadKeys {
 public:
  std::vector<KeyEvent> pending;
  std::vector<platform::Millis> waits;
  TypeAhead buffer;

 private:
  TypeAhead& Keys() override { return buffer; }
  void Drain() override {
    buffer.insert(buffer.end(), pending.begin(), pending.end());
    pending.clear();
  }
  bool Wait(platform::Millis deadline) override {
    waits.push_back(deadline);
    buffer.push_back(kB);
    return true;
  }
};

// The device is read only when the type-ahead has nothing to give, but always before a
// key is looked for in it, so that one typed since is found.
TEST(TypeAheadTest, TheDeviceIsDrainedWhenTheBufferIsEmptyOrAKeyIsLookedFor) {
  FakeKeyboard keyboard;
  keyboard.buffer = {kA};
  keyboard.pending = {kF10};
  EXPECT_EQ(keyboard.Take(), kA);
  EXPECT_EQ(keyboard.pending, std::vector<KeyEvent>{kF10});
  EXPECT_EQ(keyboard.Take(), kF10);
  EXPECT_EQ(keyboard.Take(), std::nullopt);
  keyboard.buffer = {kA};
  keyboard.pending = {kF10};
  EXPECT_EQ(keyboard.TakeFirstOf(IsF10), kF10);
  EXPECT_EQ(std::vector<KeyEvent>(keyboard.buffer.begin(), keyboard.buffer.end()), std::vector<KeyEvent>{kA});
  EXPECT_TRUE(keyboard.WaitForKey(100));
  EXPECT_TRUE(keyboard.WaitDuringPause(250));
  EXPECT_EQ(keyboard.waits, (std::vector<platform::Millis>{100, 250}));
}

}  // namespace
