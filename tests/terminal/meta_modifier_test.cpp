// Meta in xterm's modifier parameter (8 added to it: ESC [ 1 ; 9 A is Meta+Up) has no PC
// key: a key with Meta held is the key with the other modifiers alone, never dropped and
// never taken for Alt.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/terminal/key_decoder.h"

namespace platform::terminal {
namespace {

struct MetaCase {
  const char* what;
  std::string parameters;
  char final_byte;
  NamedKey key;
};

TEST(MetaModifierTest, MetaIsLeftOutOfTheKey) {
  const MetaCase cases[] = {
      {"Meta+Up", "1;9", 'A', NamedKey{KeyName::kUp}},
      {"Meta+Shift+Down", "1;10", 'B', NamedKey{KeyName::kDown, 0, pc::shift::kLeftShift}},
      {"Meta+Alt+Left", "1;11", 'D', NamedKey{KeyName::kLeft, 0, pc::shift::kAlt}},
      {"Meta+Ctrl+Right", "1;13", 'C', NamedKey{KeyName::kRight, 0, pc::shift::kCtrl}},
      {"Meta+Ctrl+Alt+Shift+Home", "1;16", 'H',
       NamedKey{KeyName::kHome, 0, pc::shift::kCtrl | pc::shift::kAlt | pc::shift::kLeftShift}},
      {"Meta+F1", "1;9", 'P', NamedKey{KeyName::kFunction, 1}},
      {"Meta+PgUp", "5;9", '~', NamedKey{KeyName::kPgUp}},
      {"Meta+Ctrl+Del", "3;13", '~', NamedKey{KeyName::kDel, 0, pc::shift::kCtrl}},
      {"Meta+F10", "21;9", '~', NamedKey{KeyName::kFunction, 10}},
  };
  for (const MetaCase& c : cases) {
    EXPECT_EQ(DecodeCsi(c.parameters, c.final_byte), std::optional<NamedKey>(c.key)) << c.what;
  }
  EXPECT_EQ(DecodeSs3("9", 'A'), std::optional<NamedKey>(NamedKey{KeyName::kUp})) << "Meta+Up of an older terminal";
}

// Every modifier parameter with Meta gives what the same parameter without it gives.
TEST(MetaModifierTest, EachParameterWithMetaDecodesAsWithout) {
  for (char final_byte : std::string("ABCDHFPQRS")) {
    for (int parameter = 1; parameter <= 8; ++parameter) {
      const auto without = DecodeCsi("1;" + std::to_string(parameter), final_byte);
      ASSERT_TRUE(without.has_value()) << final_byte << parameter;
      EXPECT_EQ(DecodeCsi("1;" + std::to_string(parameter + 8), final_byte), without) << final_byte << parameter + 8;
    }
  }
}

}  // namespace
}  // namespace platform::terminal
