#pragma once
// Records and line checks shared by the settings tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/settings/system_settings.h"

namespace settings_test {

// A record as a completed dialogue leaves it, the notice holding commas and quotes.
inline settings::SystemSettings CompleteSettings() {
  settings::SystemSettings s;
  s.ProgramTitle = "The TEEWISE";
  s.HomeLocation = "Tallowmere, South Carolina";
  s.CourseLength = "18";
  s.CourseRating = "70.0";
  s.PrinterLetter = "E";
  s.PrinterReady = "Y";
  s.AccessKeyLetter = "K";
  s.VideoChoice = "5";
  s.VideoSystemName = "EGA Color Monitor";
  s.EgaVgaColorFlag = -1;
  s.EgaVgaColorFlag2 = -1;
  s.CgaColorFlag = 0;
  s.MonochromeFlag = 0;
  s.PrinterName = "Epson FX-80";
  s.PrinterStatusText = "Ready - ON LINE";
  s.AssociationAbbreviation = "USGA";
  s.GolferNotice = "Say \"hi\", then \"go\", ok?";
  return s;
}

// The stored bytes of each item of one written line. The line must end with CR LF,
// and every item must be quoted; the stored bytes never hold a quote or a comma, so a
// plain split is exact.
inline std::vector<std::string> LineItems(const std::string& line) {
  std::vector<std::string> items;
  EXPECT_GE(line.size(), 2u);
  EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
  const std::string body = line.substr(0, line.size() - 2);
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = body.find(',', start);
    std::string item = body.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    EXPECT_GE(item.size(), 2u) << "item " << items.size() + 1;
    if (item.size() >= 2) {
      EXPECT_EQ(item.front(), '"');
      EXPECT_EQ(item.back(), '"');
      EXPECT_EQ(item.find('"', 1), item.size() - 1) << "item " << items.size() + 1;
      items.push_back(item.substr(1, item.size() - 2));
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

// Whether a stored byte may stand inside a quoted item: no control code, no 127, no
// quote, no comma. Deliberately not the library's own check.
inline bool SafeInLine(int code) { return code >= 32 && code <= 255 && code != 127 && code != '"' && code != ','; }

}  // namespace settings_test
