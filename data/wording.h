#pragma once
// Counts in the data command's sentences: "1 course", "2 courses".

#include <cstddef>
#include <string>
#include <string_view>

namespace data {

inline std::string Counted(std::size_t count, std::string_view singular) {
  return std::to_string(count) + " " + std::string(singular) + (count == 1 ? "" : "s");
}

}  // namespace data
