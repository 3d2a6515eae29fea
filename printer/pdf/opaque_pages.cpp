#include "printer/pdf/opaque_pages.h"

#include <charconv>
#include <cstddef>
#include <string_view>

namespace printer {
namespace {

constexpr std::string_view kPageStart = "<< /Type /Page";
constexpr std::string_view kGroupKey = "/Group";

// The number written at `at` ("1234"), and where it ends; none when there is no number.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t& number) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\r' || text[at] == '\n')) ++at;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), number);
  if (error != std::errc{}) return false;
  at = static_cast<std::size_t>(end - text.data());
  return true;
}

// The end of the dictionary that opens at `open` ("<<"), just past its ">>"; npos when it
// does not end before `limit`.
std::size_t DictionaryEnd(std::string_view text, std::size_t open, std::size_t limit) {
  int depth = 0;
  for (std::size_t at = open; at + 1 < limit; ++at) {
    if (text[at] == '<' && text[at + 1] == '<') {
      ++depth;
      ++at;
    } else if (text[at] == '>' && text[at + 1] == '>') {
      ++at;
      if (--depth == 0) return at + 1;
    }
  }
  return std::string_view::npos;
}

// Blanks the group of the page object at `offset`; false when no page with a group is there.
bool BlankGroupAt(std::string& pdf, std::size_t offset) {
  const std::string_view text(pdf);
  const std::size_t header_end = text.find("obj", offset);
  if (header_end == std::string_view::npos || header_end - offset > 24) return false;
  std::size_t start = header_end + 3;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\r' || text[start] == '\n')) ++start;
  // A page, not the tree of pages ("/Pages").
  if (text.substr(start, kPageStart.size()) != kPageStart) return false;
  const std::size_t after = start + kPageStart.size();
  if (after >= text.size() || std::string_view(" \r\n/%>").find(text[after]) == std::string_view::npos) return false;
  const std::size_t end = text.find("endobj", start);
  if (end == std::string_view::npos) return false;
  const std::size_t key = text.substr(0, end).find(kGroupKey, start);
  if (key == std::string_view::npos) return false;
  const std::size_t open = text.find("<<", key + kGroupKey.size());
  if (open == std::string_view::npos || open >= end) return false;
  // Only blanks may stand between the key and its dictionary.
  if (text.substr(key + kGroupKey.size(), open - key - kGroupKey.size()).find_first_not_of(" \r\n") !=
      std::string_view::npos) {
    return false;
  }
  const std::size_t close = DictionaryEnd(text, open, end);
  if (close == std::string_view::npos) return false;
  for (std::size_t at = key; at < close; ++at) {
    if (pdf[at] != '\n' && pdf[at] != '\r') pdf[at] = ' ';
  }
  return true;
}

}  // namespace

int BlankPageGroups(std::string& pdf) {
  const std::string_view text(pdf);
  const std::size_t mark = text.rfind("startxref");
  if (mark == std::string_view::npos) return 0;
  std::size_t at = mark + 9;
  std::size_t table = 0;
  if (!ReadNumber(text, at, table) || text.substr(table, 4) != "xref") return 0;
  at = table + 4;
  int blanked = 0;
  // Sections of "first count" followed by entries of 20 bytes: "offset generation n".
  for (;;) {
    std::size_t first = 0;
    std::size_t count = 0;
    const std::size_t section = at;
    if (!ReadNumber(text, at, first) || !ReadNumber(text, at, count)) {
      at = section;
      break;
    }
    while (at < text.size() && text[at] != '\n') ++at;
    ++at;
    for (std::size_t entry = 0; entry < count; ++entry, at += 20) {
      if (at + 20 > text.size()) return blanked;
      std::size_t offset = 0;
      std::size_t field = at;
      if (text[at + 17] != 'n' || !ReadNumber(text, field, offset) || offset >= table) continue;
      if (BlankGroupAt(pdf, offset)) ++blanked;
    }
  }
  return blanked;
}

}  // namespace printer
