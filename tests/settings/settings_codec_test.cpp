// The settings line: item table, shifts, the exact stored bytes, and reading lines
// that are well formed, short, damaged or random.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "settings/settings_codec.h"
#include "tests/settings/settings_test_support.h"

namespace settings_test {
namespace {

using settings::DecodeSettings;
using settings::EncodeSettings;
using settings::Holding;
using settings::HoldsSettings;
using settings::ItemKind;
using settings::ItemShift;
using settings::kItems;
using settings::SystemSettings;
using settings::WhatItHolds;

// The failure number that decoding `content` raises, or 0 when it decodes.
int DecodeFailure(const std::string& content) {
  // Only platform::Failure is turned into a number. An exception of another type passes through
  // and fails the calling test, which is what lets the random test claim that nothing but failure
  // 62 comes out.
  try {
    DecodeSettings(content);
    return 0;
  } catch (const platform::Failure& failure) {
    return failure.number();
  }
}

// A line of 17 quoted items with the given stored bytes, ended by CR LF.
std::string Line(const std::vector<std::string>& items) {
  std::string line;
  // The items go in raw, with no shifting or escaping, so a caller can place bytes that the
  // encoder would not store. An item holding a quote would end early when read back.
  for (std::size_t i = 0; i < items.size(); ++i) line += (i ? ",\"" : "\"") + items[i] + "\"";
  return line + "\r\n";
}

std::string Repeat(const std::string& text, int times) {
  // A count of zero gives an empty string. A list of n items needs n - 1 repeats ending in a comma
  // and then one item without it, as in the 10000-item case below.
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(ItemTableTest, ItemsAreInFileOrderWithTheirKinds) {
  // The positions matter beyond this test: others index the stored items directly, such as 4 for
  // PrinterLetter, 7 for VideoChoice, 9 to 12 for the numbers and 16 for GolferNotice. Moving an
  // entry means changing those indexes too.
  const std::vector<std::pair<std::string, ItemKind>> expected = {
      {"ProgramTitle", ItemKind::kText},         {"HomeLocation", ItemKind::kText},
      {"CourseLength", ItemKind::kText},         {"CourseRating", ItemKind::kText},
      {"PrinterLetter", ItemKind::kCharacter},   {"PrinterReady", ItemKind::kCharacter},
      {"AccessKeyLetter", ItemKind::kCharacter}, {"VideoChoice", ItemKind::kCharacter},
      {"VideoSystemName", ItemKind::kText},      {"EgaVgaColorFlag", ItemKind::kNumber},
      {"EgaVgaColorFlag2", ItemKind::kNumber},   {"CgaColorFlag", ItemKind::kNumber},
      {"MonochromeFlag", ItemKind::kNumber},     {"PrinterName", ItemKind::kText},
      {"PrinterStatusText", ItemKind::kText},    {"AssociationAbbreviation", ItemKind::kText},
      {"GolferNotice", ItemKind::kText},
  };
  // This must stop the test on a mismatch, because the loop uses the index of one table to read
  // the other.
  ASSERT_EQ(kItems.size(), expected.size());
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(kItems[i].name, expected[i].first);
    EXPECT_EQ(kItems[i].kind, expected[i].second);
    // An item has exactly one of its two member pointers set, chosen by its kind. Other tests rely
    // on this when they check item.text or item.number for null and then write through the
    // pointer.
    EXPECT_EQ(kItems[i].number != nullptr, expected[i].second == ItemKind::kNumber);
    EXPECT_EQ(kItems[i].text != nullptr, expected[i].second != ItemKind::kNumber);
    // Comparing with earlier items covers each pair once. The null check comes first because two
    // number items both have a null text pointer, and those would otherwise compare equal.
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(kItems[i].text && kItems[i].text == kItems[j].text) << "shares its member with " << kItems[j].name;
      EXPECT_FALSE(kItems[i].number && kItems[i].number == kItems[j].number) << "shares with " << kItems[j].name;
    }
  }
}

TEST(ItemShiftTest, AmountsArePositiveAndDistinct) {
  std::set<int> seen;
  for (int shift : ItemShift) {
    EXPECT_GT(shift, 0);
    seen.insert(shift);
  }
  // The set drops duplicates, so 17 is reached only when no two items share a shift.
  EXPECT_EQ(seen.size(), 17u);
}

TEST(ItemShiftTest, EveryPrintableCodeAndFlagOfEveryItemIsOneSafeByte) {
  for (std::size_t i = 0; i < ItemShift.size(); ++i) {
    // The sum must still fit in a byte: with a shift above 129, code 126 would pass 255. Item 0,
    // shifted by 101, stores these codes as 133 to 227.
    for (int code = 32; code <= 126; ++code) {
      EXPECT_TRUE(SafeInLine(code + ItemShift[i])) << kItems[i].name << " code " << code;
    }
    // Flags sit at the shift itself and one below it. Item 9, shifted by 115, stores -1 as 114 and
    // 0 as 115.
    for (int flag : {-1, 0}) EXPECT_TRUE(SafeInLine(flag + ItemShift[i])) << kItems[i].name << " flag " << flag;
  }
}

// Every printable character in every text and one-character item at once, with both
// flags, comes out as the shifted byte and reads back.
TEST(ItemShiftTest, EncoderStoresEveryPrintableCodeAndFlagShiftedAndReadsItBack) {
  for (int code = 32; code <= 126; ++code) {
    for (int flag : {-1, 0}) {
      SCOPED_TRACE("code " + std::to_string(code) + " flag " + std::to_string(flag));
      SystemSettings s;
      for (const auto& item : kItems) {
        // One round fills all the items together, so a single line proves that neighbours do not
        // disturb each other. Code 32 is among them: a text of one blank must survive, and it does
        // because its stored byte is no longer a blank.
        if (item.text) s.*item.text = std::string(1, static_cast<char>(code));
        if (item.number) s.*item.number = flag;
      }
      const std::string line = EncodeSettings(s);
      const std::vector<std::string> items = LineItems(line);
      ASSERT_EQ(items.size(), 17u);
      for (std::size_t i = 0; i < items.size(); ++i) {
        const int value = kItems[i].number ? flag : code;
        // The expected byte is worked out here from the shift table, not taken from the decoder.
        // 'A' (65) in item 0 becomes 65 + 101 = 166.
        EXPECT_EQ(items[i], std::string(1, static_cast<char>(value + ItemShift[i]))) << kItems[i].name;
      }
      EXPECT_EQ(DecodeSettings(line), s);
    }
  }
}

TEST(EncodeTest, KnownRecordHasExactBytes) {
  // The round trips elsewhere would still pass if encoder and decoder shared the same wrong shift.
  // Comparing each direction with a fixed line catches that.
  EXPECT_EQ(EncodeSettings(KnownSettings()), KnownLine());
  EXPECT_EQ(DecodeSettings(KnownLine()), KnownSettings());
}

TEST(EncodeTest, CompleteRecordRoundTripsWithEveryItemNonEmpty) {
  const SystemSettings s = CompleteSettings();
  const std::string line = EncodeSettings(s);
  const std::vector<std::string> items = LineItems(line);
  ASSERT_EQ(items.size(), 17u);
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_FALSE(items[i].empty()) << kItems[i].name;
  EXPECT_EQ(DecodeSettings(line), s);
  // The notice holds quotes and commas, the very bytes that delimit items. They survive because
  // they are shifted before they are stored.
  EXPECT_EQ(DecodeSettings(line).GolferNotice, "Say \"hi\", then \"go\", ok?");
}

TEST(EncodeTest, EmptyValuesAreEmptyItemsAndReadBackEmpty) {
  SystemSettings s = CompleteSettings();
  s.GolferNotice.clear();
  s.PrinterLetter.clear();
  s.AccessKeyLetter.clear();
  std::vector<std::string> items = LineItems(EncodeSettings(s));
  ASSERT_EQ(items.size(), 17u);
  EXPECT_EQ(items[16], "");
  EXPECT_EQ(items[4], "");
  EXPECT_EQ(items[6], "");
  // Item 5 lies between two emptied items, so finding it in place shows that an empty value still
  // takes up its position instead of pulling later items forward.
  EXPECT_EQ(items[5], std::string(1, static_cast<char>('Y' + ItemShift[5])));
  EXPECT_EQ(DecodeSettings(EncodeSettings(s)), s);

  // A record the dialogue has not touched: 13 empty items and the four flags.
  items = LineItems(EncodeSettings(SystemSettings{}));
  ASSERT_EQ(items.size(), 17u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A number has no empty form when written: zero is stored as the bare shift, for example byte
    // 115 in item 9. Reading is more lenient, and an empty number item also gives zero.
    const std::string expected = kItems[i].number ? std::string(1, static_cast<char>(ItemShift[i])) : "";
    EXPECT_EQ(items[i], expected) << kItems[i].name;
  }
  EXPECT_EQ(DecodeSettings(EncodeSettings(SystemSettings{})), SystemSettings{});
}

TEST(EncodeTest, OneCharacterItemStoresOnlyItsFirstCharacter) {
  SystemSettings s;
  s.VideoChoice = "56";
  // The second character is lost on writing, so this value does not round-trip. '5' is 53, and
  // with the shift of 121 it is stored as 174.
  EXPECT_EQ(LineItems(EncodeSettings(s)).at(7), std::string(1, static_cast<char>('5' + ItemShift[7])));
  EXPECT_EQ(DecodeSettings(EncodeSettings(s)).VideoChoice, "5");
}

// Any byte at all in any text or one-character item: the line stays 17 safe items, and
// the byte reads back as itself when its shifted code is safe, else as a blank.
TEST(EncodeTest, UnstorableCharactersAreStoredAsBlanks) {
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    if (!kItems[i].text) continue;
    // The counter is an int because a one-byte counter could never exceed 255 and the loop would
    // not end.
    for (int code = 0; code <= 255; ++code) {
      SCOPED_TRACE(std::string(kItems[i].name) + " code " + std::to_string(code));
      SystemSettings s;
      s.*kItems[i].text = std::string(1, static_cast<char>(code));
      // The extra letter shows that replacing one character leaves the next one alone.
      // One-character items go without it, since only their first character is stored.
      if (kItems[i].kind == ItemKind::kText) s.*kItems[i].text += "A";
      const std::string line = EncodeSettings(s);
      const std::vector<std::string> items = LineItems(line);
      ASSERT_EQ(items.size(), 17u);
      for (const std::string& item : items) {
        // Without the cast, a stored byte above 127 would arrive as a negative number wherever
        // char is signed.
        for (char c : item) EXPECT_TRUE(SafeInLine(static_cast<unsigned char>(c)));
      }
      // The sum is tested without wrapping it to a byte. Code 200 in item 0 is judged as 301, not
      // as 45, and what cannot be stored is expected back as a blank.
      const bool storable = SafeInLine(code + ItemShift[i]);
      std::string expected = storable ? std::string(1, static_cast<char>(code)) : " ";
      if (kItems[i].kind == ItemKind::kText) expected += "A";
      EXPECT_EQ(DecodeSettings(line).*kItems[i].text, expected);
    }
  }
}

TEST(EncodeTest, UnstorableNumberIsFailure5) {
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    if (!kItems[i].number) continue;
    for (int value : {'"' - ItemShift[i], ',' - ItemShift[i], 127 - ItemShift[i], 13 - ItemShift[i], 256 - ItemShift[i],
                      -ItemShift[i] - 1, 100000}) {
      SCOPED_TRACE(std::string(kItems[i].name) + " " + std::to_string(value));
      SystemSettings s = CompleteSettings();
      // The other items keep good values, so the failure can only come from this number.
      s.*kItems[i].number = value;
      try {
        EncodeSettings(s);
        // Reached only when the encoder returns without raising; without it, a silent success
        // would pass.
        ADD_FAILURE() << "encoded";
      } catch (const platform::Failure& failure) {
        EXPECT_EQ(failure.number(), pc::error::kIllegalFunctionCall);
      }
    }
  }
}

TEST(DecodeTest, EmptyContentGivesEmptySettings) { EXPECT_EQ(DecodeSettings(""), SystemSettings{}); }

TEST(DecodeTest, EmptyItemsReadAsEmptyValuesAndZero) {
  // An empty number item is zero as it stands. The shift is not taken from it, or item 9 would
  // read as -115.
  SystemSettings s = DecodeSettings(Line(std::vector<std::string>(17, "")));
  EXPECT_EQ(s, SystemSettings{});
}

TEST(DecodeTest, LastOfTwoLinesCounts) {
  SystemSettings first = CompleteSettings();
  SystemSettings second = CompleteSettings();
  second.ProgramTitle = "Second Title";
  second.CourseLength = "9";
  second.CgaColorFlag = -1;
  second.EgaVgaColorFlag = 0;
  // The two lines are joined with nothing added, so the first line's own CR LF is all that
  // separates its last item from the next group.
  EXPECT_EQ(DecodeSettings(EncodeSettings(first) + EncodeSettings(second)), second);
}

// Items are read as a stream: line ends separate items just as commas do.
TEST(DecodeTest, LineEndsAndBlanksAreAcceptedAsInput) {
  const std::string line = EncodeSettings(CompleteSettings());
  const SystemSettings expected = CompleteSettings();
  std::string lf_only = line.substr(0, line.size() - 2) + "\n";
  EXPECT_EQ(DecodeSettings(lf_only), expected);
  EXPECT_EQ(DecodeSettings(line.substr(0, line.size() - 2)), expected) << "no line end";
  EXPECT_EQ(DecodeSettings(line.substr(0, line.size() - 1)), expected) << "CR only";
  EXPECT_EQ(DecodeSettings("\r\n\r\n  " + line), expected) << "blank lines before";

  std::string split_lines = line;  // every comma a line end
  // Replacing each comma is fair only because none of the stored bytes is a comma; here they all
  // separate items.
  for (char& c : split_lines) {
    if (c == ',') c = '\n';
  }
  EXPECT_EQ(DecodeSettings(split_lines), expected);

  std::string blanks;  // blanks around every item
  // The blanks go outside the quotes, where the reader skips them. A blank inside quotes would
  // belong to the item and be unshifted with it.
  for (char c : line) blanks += c == ',' ? std::string(" , ") : std::string(1, c);
  EXPECT_EQ(DecodeSettings(" " + blanks), expected);
}

TEST(DecodeTest, UnquotedItemsRunToCommaOrLineEndWithoutTrailingBlanks) {
  std::vector<std::string> items = LineItems(EncodeSettings(CompleteSettings()));
  std::string content;
  for (std::size_t i = 0; i < items.size(); ++i) content += (i ? "," : "") + items[i] + "  ";
  content += "\r\n";
  EXPECT_EQ(DecodeSettings(content), CompleteSettings());

  // An unquoted item may hold a quote after its first byte; an empty one reads empty.
  std::string with_quote = std::string(1, static_cast<char>('A' + ItemShift[0])) + "\"";
  // Sixteen commas separate 17 items: the first holds two bytes, the next 15 are empty and
  // unquoted, and the last is an empty quoted one. The closing pair of quotes is needed, since
  // content that stops right after the last comma counts as cut short.
  SystemSettings s = DecodeSettings(with_quote + Repeat(",", 16) + "\"\"");
  // A quote that is not an item's first byte is data and is unshifted like the rest: 34 - 101 =
  // -67, which wraps to 189.
  EXPECT_EQ(s.ProgramTitle, std::string("A") + static_cast<char>(('"' - ItemShift[0]) & 0xFF));
  EXPECT_EQ(s.HomeLocation, "");
  EXPECT_EQ(s.MonochromeFlag, 0);
}

TEST(DecodeTest, StoredBytesReadBackWhateverTheyAre) {
  std::vector<std::string> items(17, "");
  // The length is given because the literal begins with a NUL, which would otherwise end it at
  // once.
  items[0] = std::string("\x00\x01\xFF", 3);  // below and above the printable stored range
  items[7] = "\xAE\xAF";                      // a one-character item takes its first byte only
  items[9] = "\x20";                          // a number below its shift
  items[10] = "\xFF";
  SystemSettings s = DecodeSettings(Line(items));
  EXPECT_EQ(s.ProgramTitle, std::string({static_cast<char>(0 - 101 + 256), static_cast<char>(1 - 101 + 256),
                                         static_cast<char>(255 - 101)}));
  EXPECT_EQ(s.VideoChoice, "5");
  // Numbers do not wrap as text does: byte 32 gives -83 here, while in the text item above byte 0
  // wraps round to 155.
  EXPECT_EQ(s.EgaVgaColorFlag, 32 - 115);
  EXPECT_EQ(s.EgaVgaColorFlag2, 255 - 104);
}

TEST(DecodeTest, ShortOrDamagedContentIsFailure62) {
  const std::string line = EncodeSettings(CompleteSettings());
  const std::vector<std::string> items = LineItems(line);
  const std::string sixteen = Line(std::vector<std::string>(items.begin(), items.begin() + 16));
  struct Case {
    const char* name;
    std::string content;
  };
  // Most cases damage a good line in one place. Cutting three bytes takes the last closing quote
  // along with the CR LF. Resuming at the first comma puts a damaged item before the 16 good ones;
  // resuming at the second leaves room for the stray byte to pass as item 2 and bring the count
  // back to 17, which must still fail. The 10000 items make 588 full groups and 4 left over, so it
  // is the incomplete last group that fails, not the size.
  const std::vector<Case> cases = {
      {"16 items", sixteen},
      {"17 items then a partial line", line + sixteen},
      {"17 items then one", line + "\"\xB9\"\r\n"},
      {"an end-of-file byte before the line's end", line.substr(0, line.size() - 2) + "\x1a\r\n"},
      {"two end-of-file bytes", line + "\x1a\x1a"},
      {"an end-of-file byte, then a line", std::string("\x1a\r\n") + line},
      {"a trailing comma", line.substr(0, line.size() - 2) + ",\r\n"},
      {"a single comma", ","},
      {"an unterminated quote", line.substr(0, line.size() - 3) + "\r\n"},
      {"a lone quote", "\""},
      {"stray bytes after a quote", "\"\xB9\"x" + line.substr(line.find(','))},
      {"stray bytes standing in for an item", "\"\xB9\"x" + line.substr(line.find(',', line.find(',') + 1))},
      {"stray bytes after the last quote", line.substr(0, line.size() - 2) + "x\r\n"},
      {"two items without a comma", "\"\xB9\"\"\xCA\"" + line.substr(line.find(','))},
      {"a NUL after a quote", std::string("\"\xB9\"\0", 4) + line.substr(line.find(','))},
      {"10000 items", Repeat("\"\xB9\",", 9999) + "\"\xB9\"\r\n"},
      {"an enormous unterminated item", "\"" + std::string(1 << 20, '\xB9')},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeFailure(c.content), pc::error::kInputPastEnd) << c.name;
}

// DOS text reading stopped at blank lines after the last group and at an end-of-file
// byte that ends the file; neither starts another group.
TEST(DecodeTest, BlankLinesAndAnEndOfFileByteAfterTheLastGroupAreNoPartOfIt) {
  const std::string line = EncodeSettings(CompleteSettings());
  SystemSettings other = CompleteSettings();
  // The second line needs a title of its own, so that the case with two lines shows which group
  // was returned.
  other.ProgramTitle = "PINE VALLEY";
  const std::string second = EncodeSettings(other);
  struct Case {
    const char* name;
    std::string content;
    SystemSettings values;
  };
  const std::vector<Case> cases = {
      {"a blank line after the line", line + "\r\n", CompleteSettings()},
      {"blank lines and blanks after the line", line + "\r\n\n  \r\n\r", CompleteSettings()},
      {"an end-of-file byte after the line", line + "\x1a", CompleteSettings()},
      {"blank lines, then an end-of-file byte", line + "\r\n\r\n\x1a", CompleteSettings()},
      {"an end-of-file byte right after the last quote", line.substr(0, line.size() - 2) + "\x1a", CompleteSettings()},
      {"two lines, blank lines between and after", line + "\r\n" + second + "\r\n\x1a", other},
      {"a line end only", "\r\n", SystemSettings{}},
      {"blanks only", "   ", SystemSettings{}},
      {"an end-of-file byte only", "\x1a", SystemSettings{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checked first so that a raised failure is reported with its number and case name instead of
    // escaping from the comparison below.
    ASSERT_EQ(DecodeFailure(c.content), 0);
    EXPECT_EQ(DecodeSettings(c.content), c.values);
  }
}

TEST(CompletenessTest, EveryTextAndOneCharacterItemMustHoldAValue) {
  EXPECT_TRUE(settings::IsComplete(CompleteSettings()));
  EXPECT_FALSE(settings::IsComplete(SystemSettings{}));
  // Each text and one-character item emptied on its own; the numbers have no empty
  // value and are always complete.
  for (const settings::ItemDescription& item : kItems) {
    // A fresh copy each time keeps the other items filled, so the answer depends on this one item
    // alone.
    SystemSettings values = CompleteSettings();
    if (item.kind == ItemKind::kNumber) {
      values.*item.number = 0;
      EXPECT_TRUE(settings::IsComplete(values)) << item.name;
    } else {
      (values.*item.text).clear();
      EXPECT_FALSE(settings::IsComplete(values)) << item.name;
    }
  }
}

TEST(DecodeTest, UnusualButCompleteContentGivesItsValues) {
  const std::string line = EncodeSettings(CompleteSettings());
  std::vector<std::string> items = LineItems(line);

  std::vector<std::string> with_nul = items;
  // The NUL inside quotes is ordinary data: 0 - 101 + 256 = 155, which is 0x9B, between two bytes
  // 185 that read as 'T' (84).
  with_nul[0] = std::string("\xB9\0\xB9", 3);
  EXPECT_EQ(DecodeSettings(Line(with_nul)).ProgramTitle, std::string("T\x9BT", 3));

  std::vector<std::string> enormous = items;
  // A megabyte in one item decodes when its quote is closed; the same length left unterminated is
  // failure 62 in the damaged cases.
  enormous[16] = std::string(1 << 20, static_cast<char>('x' + ItemShift[16]));
  EXPECT_EQ(DecodeSettings(Line(enormous)).GolferNotice, std::string(1 << 20, 'x'));

  std::vector<std::string> with_line_end = items;  // a quoted item runs to its closing quote
  // Line ends separate items only outside quotes. Here they are unshifted as data, 13 to 151 and
  // 10 to 148.
  with_line_end[1] = "\xCA\r\n\xCA";
  EXPECT_EQ(DecodeSettings(Line(with_line_end)).HomeLocation,
            std::string("T") + static_cast<char>(13 - 118 + 256) + static_cast<char>(10 - 118 + 256) + "T");

  SystemSettings last = CompleteSettings();
  last.GolferNotice = "last";
  // 589 lines of 17 items make 10013, a whole number of groups, so the content is good and the
  // very last line counts.
  EXPECT_EQ(DecodeSettings(Repeat(line, 588) + EncodeSettings(last)), last) << "10013 items";
}

// Every cut of a good line: nothing, the whole line, or failure 62.
TEST(DecodeTest, EveryTruncationOfALineIsEmptyCompleteOr62) {
  const std::string line = EncodeSettings(CompleteSettings());
  for (std::size_t n = 0; n <= line.size(); ++n) {
    const std::string cut = line.substr(0, n);
    if (n == 0) {
      EXPECT_EQ(DecodeSettings(cut), SystemSettings{});
    } else if (n >= line.size() - 2) {
      EXPECT_EQ(DecodeSettings(cut), CompleteSettings()) << n;
    } else {
      EXPECT_EQ(DecodeFailure(cut), pc::error::kInputPastEnd) << n;
    }
  }
}

// Random content built mostly from the bytes that matter to the reader, and good lines
// with a few bytes replaced, inserted or deleted: decoding gives values or failure 62
// and nothing else; the presence test always answers.
TEST(DecodeTest, RandomAndMutatedContentGivesValuesOr62) {
  // The length is given because a NUL stands in the middle of the literal.
  const std::string alphabet = std::string("\",\r\n \0\xB9\xFFx", 9);
  const std::string line = EncodeSettings(CompleteSettings());
  // A fixed seed repeats the same 4000 contents on each run, so a failing round can be reproduced.
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after very few steps, and the callers take small
    // remainders that depend on them. Dropping eight bits avoids those short cycles.
    return state >> 8;
  };
  // About one byte in four may take any value; the rest come from the delimiters, blanks and
  // stored codes above, so that quotes and commas meet often enough to matter.
  auto byte = [&] { return next() % 4 == 0 ? static_cast<char>(next() & 0xFF) : alphabet[next() % alphabet.size()]; };
  int decoded = 0;
  int failed = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string content;
    if (round % 2 == 0) {
      content.resize(next() % 400);
      for (char& c : content) c = byte();
    } else {
      content = line + (next() % 2 ? line : "");
      for (auto change = 1 + next() % 3; change > 0; --change) {
        // The size cannot reach zero here: the content starts as at least one full line and loses
        // at most three bytes.
        const std::size_t at = next() % content.size();
        switch (next() % 3) {
          case 0: content[at] = byte(); break;
          case 1: content.insert(at, 1, byte()); break;
          default: content.erase(at, 1); break;
        }
      }
    }
    const int failure = DecodeFailure(content);
    EXPECT_TRUE(failure == 0 || failure == pc::error::kInputPastEnd) << failure;
    ++(failure == 0 ? decoded : failed);
    // Run on contents that failed to decode as well, because the presence test must answer even
    // for damage.
    EXPECT_NO_THROW(HoldsSettings(content));
  }
  // Both counts guard the test itself: if nearly all rounds ended the same way, one of the two
  // outcomes would hardly be exercised.
  EXPECT_GT(decoded, 500) << "the mutated lines should often still decode";
  EXPECT_GT(failed, 500);
}

TEST(PresenceTest, FirstNonEmptyItemBeforeTheEndMeansPresent) {
  // The presence test is looser than decoding. It looks for the first item that holds a byte and
  // does not ask for 17, so a line of 16 items is present here although decoding it is failure 62.
  const std::string line = EncodeSettings(CompleteSettings());
  std::vector<std::string> late(17, "");
  late[14] = "\xC9";
  struct Case {
    const char* name;
    std::string content;
    bool present;
  };
  const std::vector<Case> cases = {
      {"zero length", "", false},
      {"17 empty items", Line(std::vector<std::string>(17, "")), false},
      {"blank lines", "\r\n  \r\n\n", false},
      {"empty unquoted items", ",, ,\r\n", false},
      {"a complete line", line, true},
      {"first items empty, a later one not", Line(late), true},
      {"a single unquoted byte", "x", true},
      {"empty items, then bytes after a closing quote", "\"\",\"\"x", true},
      {"an unterminated quote holding bytes", "\"\",\"ab", true},
      {"a lone unterminated quote", "\"", false},
      {"a stray quote and a line end", "\"\r\n", false},
      {"a stray quote, a line end and a blank line", "\"\r\n\r\n", false},
      {"empty items cut by a line end", "\"\",\"\",\"\r\n", false},
      {"empty items, a line end, then a stray quote", "\"\",\"\",\r\n\"\r\n", false},
      {"an open quote ends at its line end, the next line holds a value", "\"\r\n\"\xB9\"\r\n", true},
      {"an open quote holding bytes before its line end", "\"ab\r\n", true},
      {"empty items and an unterminated quote", "\"\",\"", false},
      {"a quote after an empty item", "\"\"\"", false},
      {"16 items", line.substr(0, line.rfind(',')), true},
      {"an end-of-file byte only", "\x1a", false},
      {"blank lines and an end-of-file byte", "\r\n\r\n\x1a", false},
      {"empty items and an end-of-file byte", Line(std::vector<std::string>(17, "")) + "\x1a", false},
  };
  // An unterminated quote is treated differently from a closed one: it ends at its line end, so a
  // lone quote followed by CR LF holds nothing, instead of counting the CR LF as its bytes.
  for (const Case& c : cases) EXPECT_EQ(HoldsSettings(c.content), c.present) << c.name;
}

// Items that are all empty, however they are cut, are told from a file of no item at
// all and from one that holds a value.
TEST(PresenceTest, WhatTheContentHolds) {
  // The first two answers both mean that no value is there, yet the file tests need them apart: a
  // zero-length file reads as empty settings, while a stray quote or cut empty items are reported
  // as a missing file.
  const struct {
    const char* name;
    std::string content;
    Holding holding;
  } cases[] = {
      {"zero length", "", Holding::kNothing},
      {"line ends only", "\r\n\r\n", Holding::kNothing},
      {"an end-of-file byte", "\x1a", Holding::kNothing},
      {"a stray quote and a line end", "\"\r\n", Holding::kEmptyItems},
      {"empty items cut by a line end", "\"\",\"\",\"\r\n", Holding::kEmptyItems},
      {"17 empty items", Line(std::vector<std::string>(17, "")), Holding::kEmptyItems},
      {"a complete line", EncodeSettings(CompleteSettings()), Holding::kSettings},
      {"an open quote holding bytes", "\"ab\r\n", Holding::kSettings},
  };
  for (const auto& c : cases) EXPECT_EQ(WhatItHolds(c.content), c.holding) << c.name;
}

}  // namespace
}  // namespace settings_test
