/*
 * Turns text in UTF-8, code page 1252 or UTF-16 into UTF-8, or gives a phrase saying why the bytes
 * are not such a text. Code page 1252 and UTF-16 are worked out one code point at a time and go
 * through the same UTF-8 writer, while input named as UTF-8 is only checked and copied. The first
 * bad byte or unit ends the work, and no partial text is returned.
 */
#include "data/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "data/cell_text.h"
#include "data/club_text.h"

namespace data {

namespace {

// Code page 1252 is Latin-1 but for the 32 bytes from 128 on; 0 marks the five that
// stand for no character. A table of our own, as the C library's iconv is not on every
// machine the suite is built for.
constexpr std::array<char16_t, 32> kFrom128 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The size of the code picks one to four bytes, with six bits in each byte after the first: 0x20AC
// becomes E2 82 AC. Nothing is checked here, so callers must keep out surrogates and codes above
// 0x10FFFF.
void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::optional<Encoding> EncodingNamed(std::string_view name) {
  const std::string lowered = Lowered(name);
  if (lowered == "utf-8" || lowered == "utf8") return Encoding::kUtf8;
  if (lowered == "cp1252" || lowered == "windows-1252") return Encoding::kCp1252;
  return std::nullopt;
}

DecodedText Decode(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::kUtf8) {
    if (!IsUtf8(bytes)) return {std::nullopt, "is not UTF-8"};
    return {std::string(bytes), ""};
  }
  std::string text;
  for (char c : bytes) {
    // Where char is signed, a byte from 0x80 on would widen to a huge code without this cast.
    const auto byte = static_cast<std::uint8_t>(c);
    char32_t code = byte;
    if (byte >= 0x80 && byte < 0xA0) {
      code = kFrom128[byte - 0x80u];
      if (code == 0) {
        char problem[80];
        std::snprintf(problem, sizeof problem, "holds the byte 0x%02X, which code page 1252 has no character for",
                      static_cast<unsigned>(byte));
        return {std::nullopt, problem};
      }
    }
    AppendUtf8(text, code);
  }
  return {text, ""};
}

// The mark stays in `bytes`; passed on to Utf16ToUtf8, it would come out as the character U+FEFF.
std::optional<ByteOrder> Utf16Order(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return ByteOrder::kLittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return ByteOrder::kBigEndian;
  return std::nullopt;
}

DecodedText Utf16ToUtf8(std::string_view bytes, ByteOrder order) {
  // An even size lets `unit` read the byte after `at` without a check of its own.
  if (bytes.size() % 2 != 0) return {std::nullopt, "is not UTF-16: it ends in half a character"};
  auto unit = [&](std::size_t at) {
    const auto first = static_cast<std::uint8_t>(bytes[at]);
    const auto second = static_cast<std::uint8_t>(bytes[at + 1]);
    return static_cast<char32_t>(order == ByteOrder::kLittleEndian ? first | (second << 8) : (first << 8) | second);
  };
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    char32_t code = unit(at);
    if (code >= 0xD800 && code < 0xDC00 && at + 2 < bytes.size()) {
      const char32_t low = unit(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    // A joined pair is at least 0x10000 and passes; what is caught is a low half that comes first
    // or a high half without its low one.
    if (code >= 0xD800 && code < 0xE000) return {std::nullopt, "is not UTF-16: it holds half of a character pair"};
    AppendUtf8(text, code);
  }
  return {text, ""};
}

}  // namespace data
