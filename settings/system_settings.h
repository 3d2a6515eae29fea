#pragma once
// The installation's choices as the settings file "ITEM.003" holds them: one record of
// 17 items in file order, the kind of each item, and the shift that scrambles it. The
// start-up program fills the record in its setup dialogue and writes it; the course
// program (and the suite's player and manager programs) read it.

#include <array>
#include <string>

namespace settings {

// Text and one-character items are code page 437 bytes; a one-character item holds one
// character, or nothing until the dialogue has asked for it. Flags are -1 (true) or 0.
struct SystemSettings {
  std::string ProgramTitle;             // 1, text, up to 36 characters
  std::string HomeLocation;             // 2, text, up to 36 characters
  std::string CourseLength;             // 3, text, "9" or "18"
  std::string CourseRating;             // 4, text, up to 4 characters
  std::string PrinterLetter;            // 5, one character, "A" to "Z"
  std::string PrinterReady;             // 6, one character, "Y" or "N"
  std::string AccessKeyLetter;          // 7, one character, "A" to "Z"
  std::string VideoChoice;              // 8, one character, "1" to "7"
  std::string VideoSystemName;          // 9, text, up to 24 characters
  int EgaVgaColorFlag = 0;              // 10, number
  int EgaVgaColorFlag2 = 0;             // 11, number, always equal to item 10
  int CgaColorFlag = 0;                 // 12, number
  int MonochromeFlag = 0;               // 13, number
  std::string PrinterName;              // 14, text, up to 27 characters
  std::string PrinterStatusText;        // 15, text
  std::string AssociationAbbreviation;  // 16, text, up to 6 characters
  std::string GolferNotice;             // 17, text, up to 38 characters of any kind
  bool operator==(const SystemSettings&) const = default;
};

inline constexpr int kItemCount = 17;

// How an item is stored: a text item character by character, a one-character item as
// its first character, a number item as the one character whose code is the number
// plus the item's shift.
enum class ItemKind { kText, kCharacter, kNumber };

// One item of the file: text and one-character items live in `text`, number items in
// `number`; the other member is null.
struct ItemDescription {
  const char* name;
  ItemKind kind;
  std::string SystemSettings::*text;
  int SystemSettings::*number;
};

inline constexpr std::array<ItemDescription, kItemCount> kItems = {{
    {"ProgramTitle", ItemKind::kText, &SystemSettings::ProgramTitle, nullptr},
    {"HomeLocation", ItemKind::kText, &SystemSettings::HomeLocation, nullptr},
    {"CourseLength", ItemKind::kText, &SystemSettings::CourseLength, nullptr},
    {"CourseRating", ItemKind::kText, &SystemSettings::CourseRating, nullptr},
    {"PrinterLetter", ItemKind::kCharacter, &SystemSettings::PrinterLetter, nullptr},
    {"PrinterReady", ItemKind::kCharacter, &SystemSettings::PrinterReady, nullptr},
    {"AccessKeyLetter", ItemKind::kCharacter, &SystemSettings::AccessKeyLetter, nullptr},
    {"VideoChoice", ItemKind::kCharacter, &SystemSettings::VideoChoice, nullptr},
    {"VideoSystemName", ItemKind::kText, &SystemSettings::VideoSystemName, nullptr},
    {"EgaVgaColorFlag", ItemKind::kNumber, nullptr, &SystemSettings::EgaVgaColorFlag},
    {"EgaVgaColorFlag2", ItemKind::kNumber, nullptr, &SystemSettings::EgaVgaColorFlag2},
    {"CgaColorFlag", ItemKind::kNumber, nullptr, &SystemSettings::CgaColorFlag},
    {"MonochromeFlag", ItemKind::kNumber, nullptr, &SystemSettings::MonochromeFlag},
    {"PrinterName", ItemKind::kText, &SystemSettings::PrinterName, nullptr},
    {"PrinterStatusText", ItemKind::kText, &SystemSettings::PrinterStatusText, nullptr},
    {"AssociationAbbreviation", ItemKind::kText, &SystemSettings::AssociationAbbreviation, nullptr},
    {"GolferNotice", ItemKind::kText, &SystemSettings::GolferNotice, nullptr},
}};

// The shift of each item, in file order. Every amount lies in 96..126: a printable
// character (32..126) then lands in 128..252, above the quote, the comma, the control
// codes and 127, and still within one byte; a flag lands on the amount itself (0) or
// one below it (-1), which is why 127 and 128 are not among the amounts. The suite's
// other programs read the file with these same amounts, so they never change.
inline constexpr std::array<int, kItemCount> ItemShift = {
    101, 118, 97, 124, 109, 113, 106, 121, 99, 115, 104, 126, 111, 98, 119, 107, 123,
};

// Whether a stored character with `code` can stand inside a quoted item of the line:
// one byte, no control character, no 127, no double quote and no comma.
constexpr bool IsSafeStoredCode(int code) {
  return code >= 32 && code <= 255 && code != 127 && code != '"' && code != ',';
}

}  // namespace settings
