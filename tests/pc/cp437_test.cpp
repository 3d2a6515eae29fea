/*
 * Checks the code page 437 table in both directions: byte to glyph, glyph to byte, and whole
 * strings to UTF-8.
 */
#include "pc/cp437.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(Cp437, EveryByteComesBackFromItsGlyph) {
  // Byte 0 is left out because it shows as a blank, and a blank maps back to 32. The counter is an
  // int, as a std::uint8_t would never reach 256.
  for (int byte = 1; byte < 256; ++byte) {
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    ASSERT_TRUE(back.has_value()) << "byte " << byte;
    EXPECT_EQ(*back, byte) << "byte " << byte;
  }
}

TEST(Cp437, ByteZeroShowsAsBlankAndBlankIsByte32) {
  EXPECT_EQ(kCp437Utf8[0], " ");
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
}

TEST(Cp437, KnownGlyphs) {
  const std::pair<std::size_t, std::string_view> cases[] = {
      {1, "☺"},   {2, "☻"},   {3, "♥"},   {7, "•"},   {10, "◙"},  {16, "►"},  {24, "↑"},      {31, "▼"},
      {65, "A"},  {126, "~"}, {127, "⌂"}, {128, "Ç"}, {158, "₧"}, {176, "░"}, {179, "│"},     {186, "║"},
      {187, "╗"}, {188, "╝"}, {200, "╚"}, {201, "╔"}, {205, "═"}, {219, "█"}, {220, "▄"},     {221, "▌"},
      {222, "▐"}, {223, "▀"}, {225, "ß"}, {227, "π"}, {250, "·"}, {254, "■"}, {255, "\u00A0"}};
  for (const auto& [byte, glyph] : cases) EXPECT_EQ(kCp437Utf8[byte], glyph) << "byte " << byte;
}

TEST(Cp437, TextTurnsIntoUtf8) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xDD TEE \xDE\xBB"), "╔═▌ TEE ▐╗");
  // The length is given because the text begins with a zero byte, where a plain C string would
  // end.
  EXPECT_EQ(Cp437ToUtf8(std::string_view("\0A", 2)), " A");
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  // U+007F has no byte, since byte 127 shows the house glyph.
  for (char32_t point : {U'€', U'ł', U'\u2603', U'\U0001F600', U'\x7F'}) {
    EXPECT_FALSE(UnicodeToCp437(point).has_value()) << "U+" << std::hex << static_cast<int>(point);
  }
}

}  // namespace
}  // namespace pc
