/*
 * Converts between code page 437 bytes and Unicode in both directions. One hand-written table of
 * UTF-8 glyphs is the source of everything: the compiler decodes it into code points by byte, then
 * sorts those into a reverse list by code point. Lookups from a byte index a table directly, and
 * lookups from Unicode search the sorted list, so a glyph is changed in one place.
 */
#include "pc/cp437.h"

#include <algorithm>
#include <utility>

namespace pc {

namespace {

constexpr std::array<std::string_view, 256> kTable = {
    " ", "☺", "☻",  "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀",  "♪", "♫", "☼",  //
    "►", "◄", "↕",  "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟",  "↔", "▲", "▼",  //
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",",  "-", ".", "/",  //
    "0", "1", "2",  "3", "4", "5", "6", "7", "8", "9", ":", ";", "<",  "=", ">", "?",  //
    "@", "A", "B",  "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",  "M", "N", "O",  //
    "P", "Q", "R",  "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",  //
    "`", "a", "b",  "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",  "m", "n", "o",  //
    "p", "q", "r",  "s", "t", "u", "v", "w", "x", "y", "z", "{", "|",  "}", "~", "⌂",  //
    "Ç", "ü", "é",  "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î",  "ì", "Ä", "Å",  //
    "É", "æ", "Æ",  "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£",  "¥", "₧", "ƒ",  //
    "á", "í", "ó",  "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼",  "¡", "«", "»",  //
    "░", "▒", "▓",  "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝",  "╜", "╛", "┐",  //
    "└", "┴", "┬",  "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠",  "═", "╬", "╧",  //
    "╨", "╤", "╥",  "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄",  "▌", "▐", "▀",  //
    "α", "ß", "Γ",  "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞",  "φ", "ε", "∩",  //
    "≡", "±", "≥",  "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ",  "²", "■", "\u00A0",
};

// Decodes the first character of `text`, which must be non-empty, well-formed UTF-8, as nothing is
// checked here. For é, bytes C3 A9, one byte follows the lead: C3 & 1F = 3, then 3 * 64 + 29 hex
// gives E9.
constexpr char32_t DecodeUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return lead;
  const std::size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The longer the sequence, the fewer payload bits the lead byte holds: 5, 4 or 3 for one, two or
  // three following bytes.
  char32_t code = lead & (0x3F >> more);
  for (std::size_t i = 1; i <= more; ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return code;
}

constexpr std::array<char32_t, 256> kCodePoints = [] {
  std::array<char32_t, 256> points{};
  for (std::size_t i = 0; i < 256; ++i) points[i] = DecodeUtf8(kTable[i]);
  return points;
}();

// Code points in order, each with its byte. Byte 0 is left out: its blank belongs to
// byte 32.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 255> kReverse = [] {
  std::array<std::pair<char32_t, std::uint8_t>, 255> reverse{};
  for (std::size_t i = 1; i < 256; ++i) reverse[i - 1] = {kCodePoints[i], static_cast<std::uint8_t>(i)};
  // Pairs compare by code point first, the order the binary search in UnicodeToCp437 depends on.
  std::sort(reverse.begin(), reverse.end());
  return reverse;
}();

}  // namespace

const std::array<std::string_view, 256> kCp437Utf8 = kTable;

char32_t Cp437ToUnicode(std::uint8_t byte) { return kCodePoints[byte]; }

// Control characters such as code point 10 find nothing, because bytes 1 to 31 are listed under
// their picture glyphs.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point) {
  auto found = std::lower_bound(kReverse.begin(), kReverse.end(), code_point,
                                [](const auto& entry, char32_t point) { return entry.first < point; });
  // The search stops at the first entry not below `code_point`, which may be a larger one or the
  // end, so equality must still be tested.
  if (found == kReverse.end() || found->first != code_point) return std::nullopt;
  return found->second;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string text;
  // Where char is signed, bytes from 128 up are negative and would index outside the table without
  // the cast. Control bytes become glyphs too: 13 gives ♪, not a carriage return.
  for (char byte : bytes) text += kTable[static_cast<unsigned char>(byte)];
  return text;
}

}  // namespace pc
