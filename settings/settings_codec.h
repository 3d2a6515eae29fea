#pragma once
// The settings line and its reading, over bytes only: no file is touched here.
//
// The line is 17 items in file order, each in double quotes, separated by single
// commas, ended by CR LF. Items are read the way BASIC's INPUT# reads them, because the
// suite's other programs read the same file that way:
// - blanks, CRs and LFs before an item are skipped;
// - a quoted item runs to the next double quote; after it only blanks and then a
//   comma, a line end (CR LF, CR or LF) or the end of the content may follow;
// - an unquoted item runs to the next comma or line end, trailing blanks dropped;
// - groups of 17 items are read while the content is not at its end, and the last
//   group counts; blank lines after a group (not after a comma) and one end-of-file
//   byte at the very end are passed over, as DOS text reading did.
// A quote that is never closed or bytes after a closing quote are damage; reading
// then fails just like a short group, with failure 62. A quote never closed ends at
// its line end, so that a stray quote on a line of its own is one empty item.

#include <string>
#include <string_view>

#include "settings/system_settings.h"

namespace settings {

// The line that stores `settings`, CR LF included. A character of a text item whose
// shifted code would not be a safe stored character is stored as a blank, and so is
// the first character of a one-character item; an empty one-character item is stored
// as the empty item "". A number whose stored code would not be safe (only the flags
// -1 and 0 ever are) is failure 5, raised before anything is produced.
std::string EncodeSettings(const SystemSettings& settings);

// The byte with which DOS text files may end.
inline constexpr char kDosEndOfFile = '\x1a';

// The settings that `content` (a whole settings file) holds: the last group of 17
// items, unscrambled. Blank lines after the last group and one end-of-file byte at the
// very end are no part of it, as DOS text reading took them. Content that ends within a group, or that is damaged, is
// failure 62 and nothing is unscrambled. Empty content holds no group and gives empty settings. An empty item reads as
// an empty value, and as 0 for a number.
SystemSettings DecodeSettings(std::string_view content);

// Whether `content` holds settings: reading items one at a time from the start, the
// first one that is not empty means yes, reaching the end first means no. Damage is
// read through the same way: an unclosed quote with bytes after it, or bytes after a
// closing quote, are an item that is not empty; a file of nothing but empty items,
// damaged or not, holds no settings, so that the first run can set the club up anew.
bool HoldsSettings(std::string_view content);

// What `content` holds, read as HoldsSettings reads it: no item at all (nothing, or
// line ends only), items that are all empty, or settings.
enum class Holding { kNothing, kEmptyItems, kSettings };
Holding WhatItHolds(std::string_view content);

// Whether every text and one-character item holds a value, as every item does after a
// whole setup dialogue (each empty entry takes its default, the letters are required).
// A setup left before its review leaves at least one of them empty.
bool IsComplete(const SystemSettings& settings);

}  // namespace settings
