/*
 * Writes a key event as decimal numbers, its text byte by byte.
 */
#pragma once
// Readable key events in test failures.

#include <ostream>

#include "pc/keys.h"

namespace platform {

inline void PrintTo(const pc::KeyEvent& key, std::ostream* out) {
  *out << "{text";
  // Through unsigned char, byte 0xC9 prints as 201, not as -55.
  for (char c : key.text) *out << ' ' << static_cast<int>(static_cast<unsigned char>(c));
  *out << ", scan " << static_cast<int>(key.scan) << ", shift " << static_cast<int>(key.shift)
       << (key.extended ? ", extended}" : "}");
}

}  // namespace platform
