/*
 * Wraps the notice's two sentences greedily to the window's width, starting each on a new line.
 */
#include "platform/enlarge_notice.h"

#include <algorithm>
#include <string_view>

namespace platform {

std::vector<std::string> NoticeLines(int columns) {
  const auto width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::string> lines;
  for (std::string_view sentence : {kEnlargeNotice, kKeysIgnoredNotice}) {
    std::string line;
    while (!sentence.empty()) {
      const std::size_t blank = sentence.find(' ');
      const std::string_view word = sentence.substr(0, blank);
      sentence.remove_prefix(blank == std::string_view::npos ? sentence.size() : blank + 1);
      // The 1 counts the joining blank: at width 10, "the" and "window" make 3 + 1 + 6 = 10 and
      // share a line.
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += word.substr(0, width);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace platform
