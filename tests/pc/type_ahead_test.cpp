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

}  // namespace
