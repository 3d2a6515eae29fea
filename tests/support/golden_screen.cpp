/*
 * Turns a screen page into lines of text and reports where two such texts differ. GoldenText walks
 * the page three times, once for each block of rows, and CellOf finds each cell. GoldenDifference
 * splits both texts into lines, compares them by index and describes each unequal pair with a name
 * from LineName and a marker row from Carets.
 */
#include "tests/support/golden_screen.h"

#include <sstream>
#include <vector>

#include "pc/cp437.h"

namespace test_support {
namespace {

constexpr const char* kHexDigits = "0123456789ABCDEF";
constexpr const char* kBlockNames[] = {"text", "foreground", "background"};

const pc::Cell& CellOf(const pc::Page& page, int row, int column) {
  return page[static_cast<std::size_t>(row * pc::kScreenColumns + column)];
}

// Text with or without a final newline gives the same lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The characters of a UTF-8 line, each as its bytes, so that carets stand under
// columns, not bytes.
std::vector<std::string> Characters(const std::string& line) {
  std::vector<std::string> characters;
  for (const char byte : line) {
    const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    // A continuation byte with nothing before it starts an entry of its own, so malformed input
    // loses no bytes.
    if (continuation && !characters.empty()) {
      characters.back() += byte;
    } else {
      characters.emplace_back(1, byte);
    }
  }
  return characters;
}

// Positions that only the longer line has count as different; blanks after the last caret are
// dropped.
std::string Carets(const std::string& wanted, const std::string& got) {
  const auto a = Characters(wanted);
  const auto b = Characters(got);
  std::string carets;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const bool same = i < a.size() && i < b.size() && a[i] == b[i];
    carets += same ? ' ' : '^';
  }
  while (!carets.empty() && carets.back() == ' ') carets.pop_back();
  return carets;
}

// With 25 rows to a block, index 30 is block 1, row 30 % 25 + 1: "foreground row 6". From index 75
// on no block is left, so the plain line number is used.
std::string LineName(std::size_t index) {
  const std::size_t rows = pc::kScreenRows;
  if (index >= 3 * rows) return "line " + std::to_string(index + 1);
  return std::string(kBlockNames[index / rows]) + " row " + std::to_string(index % rows + 1);
}

}  // namespace

std::string GoldenText(const pc::Page& page) {
  std::string text;
  for (int row = 0; row < pc::kScreenRows; ++row) {
    for (int column = 0; column < pc::kScreenColumns; ++column) {
      const std::uint8_t character = CellOf(page, row, column).character;
      text += character == 0 ? "\u2400" : std::string(pc::kCp437Utf8[character]);
    }
    text += '\n';
  }
  for (int row = 0; row < pc::kScreenRows; ++row) {
    for (int column = 0; column < pc::kScreenColumns; ++column) {
      text += kHexDigits[CellOf(page, row, column).foreground & 15];
    }
    text += '\n';
  }
  for (int row = 0; row < pc::kScreenRows; ++row) {
    for (int column = 0; column < pc::kScreenColumns; ++column) {
      const pc::Cell& cell = CellOf(page, row, column);
      // Foreground 20 on background 1 gives 9 here, while the block above shows 20 & 15 = 4.
      text += kHexDigits[(cell.background & 7) + (cell.foreground >= 16 ? 8 : 0)];
    }
    text += '\n';
  }
  return text;
}

std::string GoldenDifference(const std::string& wanted, const std::string& got) {
  const auto a = Lines(wanted);
  const auto b = Lines(got);
  std::string told;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string want = i < a.size() ? a[i] : "(no line)";
    const std::string have = i < b.size() ? b[i] : "(no line)";
    if (want == have) continue;
    // The ten blanks before the carets match the width of "  wanted |".
    told += LineName(i) + ":\n  wanted |" + want + "|\n  got    |" + have + "|\n          " + Carets(want, have) + "\n";
  }
  return told;
}

}  // namespace test_support
