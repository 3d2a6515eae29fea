#pragma once
// The menu lines of the course program's title bars, each with its hot texts.

#include "kit/kit.h"

namespace course {

inline constexpr kit::HotText kMainMenuHot[] = {{3, "C"}, {13, "P"}, {28, "M"}};
inline constexpr kit::MenuBar kMainMenuBar{" ontinue   layer Module   anager Module", kMainMenuHot};

inline constexpr kit::HotText kManagersMenuHot[] = {{3, "A"}, {8, "B"}, {16, "C"}, {26, "r"}, {33, "P"}, {40, "D"}};
inline constexpr kit::MenuBar kManagersMenuBar{" dd   rowse   hange  Co rect   rint   elete", kManagersMenuHot};

inline constexpr kit::HotText kAddHot[] = {{3, "A"}};
inline constexpr kit::MenuBar kAddBar{" dd a Record", kAddHot};

inline constexpr kit::HotText kBrowseHot[] = {{3, "PgUp"}, {14, "PgDn"}, {25, "M"}, {31, "U"}};
inline constexpr kit::MenuBar kBrowseBar{"    =Prev      =Next   ark   nmark", kBrowseHot};

inline constexpr kit::HotText kChangeHot[] = {{11, "I"}, {18, "N"}, {24, "L"}, {34, "D"}};
inline constexpr kit::MenuBar kChangeBar{"Course:  .D.#   ame   ocation   ate", kChangeHot};

inline constexpr kit::HotText kCorrectHot[] = {{10, "R"}};
inline constexpr kit::MenuBar kCorrectBar{"Change  atings", kCorrectHot};

// The change and the correction end on the same save screen, with "Record" written
// in capitals by the one and not by the other.
inline constexpr kit::HotText kSaveHot[] = {{3, "S"}};
inline constexpr kit::MenuBar kSaveRecordBar{" ave Record", kSaveHot};
inline constexpr kit::MenuBar kSaveRatingsBar{" ave record", kSaveHot};

inline constexpr kit::HotText kListingHot[] = {{3, "E"}, {15, "C"}};
inline constexpr kit::MenuBar kListingBar{" lite mode   ondensed mode", kListingHot};
inline constexpr kit::MenuBar kPrintingBar{" ", {}};

inline constexpr kit::HotText kPurgeHot[] = {{3, "D"}};
inline constexpr kit::MenuBar kPurgeBar{" elete marked file(s)", kPurgeHot};

}  // namespace course
