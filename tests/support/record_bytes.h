#pragma once
// Records for the files' tests: bytes that differ from those of every other seed, with
// the bytes a text-mode file would change among them (NUL, CR, LF, Ctrl+Z and 255).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

inline Bytes MakeRecord(int seed, int length) {
  Bytes record(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i)
    record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((seed * 37 + i * 11) & 0xFF);
  record[0] = 0;
  record[1] = 13;
  record[2] = 10;
  record[3] = 26;
  record[4] = 255;
  record[5] = static_cast<std::uint8_t>(seed);
  return record;
}

inline std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace test_support
