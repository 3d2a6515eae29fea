#pragma once
// Records and line checks shared by the settings tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/system_settings.h"
#include "tools/sample_club/club_settings.h"

namespace settings_test {

// A record as a completed dialogue leaves it, the notice holding commas and quotes.
inline settings::SystemSettings CompleteSettings() {
  settings::SystemSettings s = sample_club::DefaultClubSettings();
  s.GolferNotice = "Say \"hi\", then \"go\", ok?";
  return s;
}

// A record whose line is written out below byte by byte, from the item shifts.
inline settings::SystemSettings KnownSettings() {
  settings::SystemSettings s;
  s.ProgramTitle = "The TEEWISE";
  s.HomeLocation = "Tallowmere, SC";
  s.CourseLength = "18";
  s.CourseRating = "70.0";
  s.PrinterLetter = "E";
  s.PrinterReady = "Y";
  s.AccessKeyLetter = "K";
  s.VideoChoice = "5";
  s.VideoSystemName = "EGA";
  s.EgaVgaColorFlag = -1;
  s.EgaVgaColorFlag2 = -1;
  s.CgaColorFlag = 0;
  s.MonochromeFlag = 0;
  s.PrinterName = "Epson";
  s.PrinterStatusText = "Ready - ON LINE";
  s.AssociationAbbreviation = "USGA";
  s.GolferNotice = "Say \"hi\", ok";
  return s;
}

inline std::string KnownLine() {
  return "\"\xB9\xCD\xCA\x85\xB9\xAA\xAA\xBC\xAE\xB8\xAA\","                  // "The TEEWISE" + 101
         "\"\xCA\xD7\xE2\xE2\xE5\xED\xE3\xDB\xE8\xDB\xA2\x96\xC9\xB9\","      // "Tallowmere, SC" + 118
         "\"\x92\x99\","                                                      // "18" + 97
         "\"\xB3\xAC\xAA\xAC\","                                              // "70.0" + 124
         "\"\xB2\","                                                          // "E" + 109
         "\"\xCA\","                                                          // "Y" + 113
         "\"\xB5\","                                                          // "K" + 106
         "\"\xAE\","                                                          // "5" + 121
         "\"\xA8\xAA\xA4\","                                                  // "EGA" + 99
         "\"\x72\","                                                          // -1 + 115
         "\"\x67\","                                                          // -1 + 104
         "\"\x7E\","                                                          // 0 + 126
         "\"\x6F\","                                                          // 0 + 111
         "\"\xA7\xD2\xD5\xD1\xD0\","                                          // "Epson" + 98
         "\"\xC9\xDC\xD8\xDB\xF0\x97\xA4\x97\xC6\xC5\x97\xC3\xC0\xC5\xBC\","  // "Ready - ON LINE" + 119
         "\"\xC0\xBE\xB2\xAC\","                                              // "USGA" + 107
         "\"\xCE\xDC\xF4\x9B\x9D\xE3\xE4\x9D\xA7\x9B\xEA\xE6\""               // "Say \"hi\", ok" + 123
         "\r\n";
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
