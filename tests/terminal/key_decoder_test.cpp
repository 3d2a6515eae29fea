/*
 * Checks how terminal input, given as characters and numeric key codes, becomes PC BIOS key
 * events. Most tests are tables of cases with the input, the wanted key and the input that must
 * stay for the next key; the first item goes to Decode and the rest waits in a ListFeed.
 * TestDecoder binds the terminfo names to made-up codes, so no real terminal is needed. Other
 * tests turn on reported Alt keys, listen for the terminal's answers, and hold the decoded keys
 * against key scripts and the trap table.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "platform/headless/scripted_keys.h"
#include "platform/keyboard.h"
#include "tests/terminal/key_printing.h"

namespace platform::terminal {
namespace {

// Key codes the tests give the terminfo names, as ncurses would at run time.
constexpr int kFirstCode = 1000;
// Both codes lie below kFirstCode, so they cannot meet the code of a name. TestDecoder binds 900
// to Break and leaves 999 without a meaning.
constexpr int kBreakCode = 900;
constexpr int kUnknownCode = 999;

// A name's code is kFirstCode plus its place in TerminfoKeyNames(), so the fourth entry has 1003;
// TestDecoder must count the same way. A name that is missing fails the test but still returns the
// unbound code, so the remaining cases run.
int Code(std::string_view name) {
  const auto names = TerminfoKeyNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].first == name) return kFirstCode + static_cast<int>(i);
  }
  ADD_FAILURE() << "no terminfo name " << name;
  return kUnknownCode;
}

// Reported Alt keys stay at the decoder's default here; the tests that need them call
// SetAltKeysReported on their own copy.
KeyDecoder TestDecoder() {
  KeyDecoder decoder;
  const auto names = TerminfoKeyNames();
  for (std::size_t i = 0; i < names.size(); ++i) decoder.Bind(kFirstCode + static_cast<int>(i), names[i].second);
  decoder.Bind(kBreakCode, NamedKey{KeyName::kBreak});
  return decoder;
}

// Plays the input that waits behind the first item. An empty list answers at once with nothing, as
// when no more input comes, which is how a lone Esc is told from the start of a sequence. PutBack
// adds at the front, so an item the decoder looked at and returned is the next one read again.
class ListFeed : public InputFeed {
 public:
  explicit ListFeed(std::vector<TermInput> inputs) : inputs_(inputs.begin(), inputs.end()) {}
  std::optional<TermInput> Next() override {
    if (inputs_.empty()) return std::nullopt;
    TermInput input = inputs_.front();
    inputs_.pop_front();
    return input;
  }
  void PutBack(TermInput input) override { inputs_.push_front(input); }
  std::vector<TermInput> Left() const { return {inputs_.begin(), inputs_.end()}; }

 private:
  std::deque<TermInput> inputs_;
};

// Input as text: characters, and key codes as <code>.
std::vector<TermInput> Chars(std::u32string_view text) {
  std::vector<TermInput> inputs;
  // Works on whole code points: é is one input here, although it takes two bytes in UTF-8.
  for (char32_t c : text) inputs.push_back(CharInput(c));
  return inputs;
}

std::string Describe(const std::vector<TermInput>& inputs) {
  std::ostringstream out;
  for (const auto& input : inputs) {
    if (input.key_code) {
      out << "<code " << input.value << "> ";
    } else if (input.value == 27) {
      out << "ESC ";
    } else if (input.value >= 32 && input.value < 127) {
      out << static_cast<char>(input.value) << ' ';
    } else {
      // std::hex stays set on the stream, so without std::dec the key codes after it would be
      // printed in hexadecimal too.
      out << "U+" << std::hex << input.value << std::dec << ' ';
    }
  }
  return out.str();
}

std::string Describe(const std::optional<KeyEvent>& key) {
  if (!key) return "no key";
  std::ostringstream out;
  PrintTo(*key, &out);
  return out.str();
}

// An empty `expected` means that the input is read and gives no key. A case that names no `left`
// demands that everything was consumed, so a decoder that stops too early fails even when its key
// is right.
struct Case {
  std::vector<TermInput> input;
  std::optional<KeyEvent> expected;
  std::vector<TermInput> left = {};  // input that belongs to the next key
};

void ExpectDecodes(const KeyDecoder& decoder, const Case& c) {
  // The next lines take the front and step past it, which an empty input does not allow.
  ASSERT_FALSE(c.input.empty());
  // For the input "ab", 'a' goes to Decode and only 'b' is in the feed; the case passes when 'b'
  // is still there afterwards.
  ListFeed feed({c.input.begin() + 1, c.input.end()});
  auto key = decoder.Decode(c.input.front(), feed);
  EXPECT_EQ(key, c.expected) << "input: " << Describe(c.input) << "\n  gave " << Describe(key) << "\n  wanted "
                             << Describe(c.expected);
  EXPECT_EQ(feed.Left(), c.left) << "input: " << Describe(c.input) << "\n  left " << Describe(feed.Left());
}

// One const decoder serves the whole table, so no case may depend on the one before it.
void ExpectAll(const std::vector<Case>& cases) {
  const KeyDecoder decoder = TestDecoder();
  for (const auto& c : cases) ExpectDecodes(decoder, c);
}

std::vector<TermInput> CodeOf(std::string_view name) { return {CodeInput(Code(name))}; }

// Function keys beyond F12 are the twelve keys again with modifiers: 13 to 24 with Shift, 25 to 36
// with Ctrl, 37 to 48 with both, and from 49 with Alt. So kf22 is 22 - 12, Shift+F10, code 93, and
// kf52 is 52 - 48, Alt+F4, code 107. F11 and F12 keep 133 and 134, and only the shift state tells
// their forms apart.
TEST(KeyDecoder, TerminfoKeysByName) {
  // A digit at the end of a name is 1 plus the modifiers, with 1 for Shift, 2 for Alt and 4 for
  // Ctrl. kDC5 is thus Ctrl+Del, and kDC7, with 6 for Ctrl and Alt, becomes a combination with
  // shift state 12 instead of an extended key.
  ExpectAll({
      {CodeOf("kf1"), ExtendedKey(59)},
      {CodeOf("kf10"), ExtendedKey(68)},
      {CodeOf("kf11"), ExtendedKey(133)},
      {CodeOf("kf12"), ExtendedKey(134)},
      {CodeOf("kf13"), ExtendedKey(84, shift::kLeftShift)},
      {CodeOf("kf22"), ExtendedKey(93, shift::kLeftShift)},
      {CodeOf("kf24"), ExtendedKey(134, shift::kLeftShift)},
      {CodeOf("kf25"), ExtendedKey(94, shift::kCtrl)},
      {CodeOf("kf34"), ExtendedKey(103, shift::kCtrl)},
      {CodeOf("kf37"), ExtendedKey(94, shift::kCtrl | shift::kLeftShift)},
      {CodeOf("kf49"), ExtendedKey(104, shift::kAlt)},
      {CodeOf("kf52"), ExtendedKey(107, shift::kAlt)},
      {CodeOf("kf58"), ExtendedKey(113, shift::kAlt)},
      {CodeOf("khome"), ExtendedKey(71)},
      {CodeOf("kcuu1"), ExtendedKey(72)},
      {CodeOf("kpp"), ExtendedKey(73)},
      {CodeOf("kcub1"), ExtendedKey(75)},
      {CodeOf("kcuf1"), ExtendedKey(77)},
      {CodeOf("kend"), ExtendedKey(79)},
      {CodeOf("kcud1"), ExtendedKey(80)},
      {CodeOf("knp"), ExtendedKey(81)},
      {CodeOf("kich1"), ExtendedKey(82)},
      {CodeOf("kdch1"), ExtendedKey(83)},
      {CodeOf("kc3"), ExtendedKey(81)},
      {CodeOf("kIC7"), CombinationKey(12, 82)},
      {CodeOf("kDC7"), CombinationKey(12, 83)},
      {CodeOf("kDC5"), ExtendedKey(83, shift::kCtrl)},
      {CodeOf("kDC"), ExtendedKey(83, shift::kLeftShift)},
      {CodeOf("kUP3"), ExtendedKey(72, shift::kAlt)},
      {CodeOf("kri"), ExtendedKey(72, shift::kLeftShift)},
      {CodeOf("kent"), CharacterKey('\r', 28)},
      {CodeOf("kbs"), CharacterKey('\b', 14)},
      {{CodeInput(kBreakCode)}, CombinationKey(4, 70)},
      {{CodeInput(kUnknownCode)}, std::nullopt},
  });
}

// The second number of a sequence is 1 plus the modifiers. In ESC [ 17 ; 6 ~ the 17 is F6 and 6 -
// 1 = 5 is Shift and Ctrl, which gives code 99. Keys ending in a letter carry a 1 in the first
// place, as in ESC [ 1 ; 5 P for Ctrl+F1, and after ESC O the modifier may stand alone, as in ESC
// O 2 S for Shift+F4.
TEST(KeyDecoder, XtermSequencesTheTerminfoEntryLacks) {
  ExpectAll({
      {Chars(U"\x1b[21;2~"), ExtendedKey(93, shift::kLeftShift)},
      {Chars(U"\x1b[1;5P"), ExtendedKey(94, shift::kCtrl)},
      {Chars(U"\x1b[3;7~"), CombinationKey(12, 83)},
      {Chars(U"\x1b[2;7~"), CombinationKey(12, 82)},
      {Chars(U"\x1b[21~"), ExtendedKey(68)},
      {Chars(U"\x1b[11~"), ExtendedKey(59)},
      {Chars(U"\x1b[15;3~"), ExtendedKey(108, shift::kAlt)},
      {Chars(U"\x1b[17;6~"), ExtendedKey(99, shift::kCtrl | shift::kLeftShift)},
      {Chars(U"\x1b[24;5~"), ExtendedKey(134, shift::kCtrl)},
      {Chars(U"\x1b[23;2~"), ExtendedKey(133, shift::kLeftShift)},
      {Chars(U"\x1b[1;2A"), ExtendedKey(72, shift::kLeftShift)},
      {Chars(U"\x1b[A"), ExtendedKey(72)},
      {Chars(U"\x1b[1;7H"), CombinationKey(12, 71)},
      {Chars(U"\x1b[6;5~"), ExtendedKey(81, shift::kCtrl)},
      {Chars(U"\x1bOP"), ExtendedKey(59)},
      {Chars(U"\x1bO2S"), ExtendedKey(87, shift::kLeftShift)},
      {Chars(U"\x1bOF"), ExtendedKey(79)},
      // The numeric keypad in application mode types its characters.
      {Chars(U"\x1bOp"), CharacterKey('0')},
      {Chars(U"\x1bOy"), CharacterKey('9')},
      {Chars(U"\x1bOn"), CharacterKey('.')},
      {Chars(U"\x1bOm"), CharacterKey('-')},
      {Chars(U"\x1bOM"), CharacterKey('\r', 28)},
      // Sequences that are no key are swallowed whole, not typed into a field.
      {Chars(U"\x1b[200~"), std::nullopt},
      {Chars(U"\x1b[99;2~"), std::nullopt},
      {Chars(U"\x1b[1;2;3~"), std::nullopt},
      {Chars(U"\x1b[?1;2c"), std::nullopt},
      {Chars(U"\x1b[2;2"), std::nullopt},
      {Chars(U"\x1bOz"), std::nullopt},
      // A key code in the middle ends the broken sequence and stays for the next key.
      {{CharInput(27), CharInput('['), CharInput('2'), CodeInput(kUnknownCode)},
       std::nullopt,
       {CodeInput(kUnknownCode)}},
  });
}

// The letters p to y after ESC O are the digits 0 to 9, so w, seven places after p, is 7. The
// whole string has to fit: one more character, as in the last case, and there is no answer.
TEST(KeyDecoder, KeypadCapabilitiesInApplicationModeAreTheirCharacters) {
  struct Sequence {
    const char* sequence = nullptr;
    std::optional<KeyEvent> key;
  };
  const Sequence cases[] = {
      {"\x1bOw", CharacterKey('7')},
      {"\x1bOq", CharacterKey('1')},
      {"\x1bOu", CharacterKey('5')},
      {"\x1bOs", CharacterKey('3')},
      {"\x1bOM", CharacterKey('\r', 28)},
      // The same capabilities in other forms keep the meaning of their name.
      {"\x1b[G", std::nullopt},
      {"\x1bOH", std::nullopt},
      {"\x1bOw2", std::nullopt},
  };
  for (const auto& c : cases) {
    auto key = ApplicationKeypadKey(c.sequence);
    EXPECT_EQ(key ? std::optional<KeyEvent>(EventOf(*key)) : std::nullopt, c.key)
        << Describe(Chars(std::u32string(c.sequence, c.sequence + std::char_traits<char>::length(c.sequence))));
  }
}

TEST(KeyDecoder, OnlyTheXtermNumberingGivesMeaningToKf13AndOn) {
  // Both accepted strings hold the modifier 2 after a semicolon, so the terminal itself says that
  // its F13 is a key with Shift.
  EXPECT_TRUE(NumbersFunctionKeysAsXterm("\x1b[1;2P"));
  EXPECT_TRUE(NumbersFunctionKeysAsXterm("\x1b[25;2~"));
  // The Linux console, rxvt and vt220: F13 is Shift+F3 there, F14 would be taken for
  // Shift+F2, the shut-down key.
  EXPECT_FALSE(NumbersFunctionKeysAsXterm("\x1b[25~"));
  EXPECT_FALSE(NumbersFunctionKeysAsXterm(""));
  // A 2 straight after ESC O is not enough here, although Decode does read such a sequence as a
  // key with Shift.
  EXPECT_FALSE(NumbersFunctionKeysAsXterm("\x1bO2P"));
}

// Some literals are split because a hexadecimal escape takes in each hex digit after it: written
// in one piece, the a of Alt+A would become part of the escape's number.
TEST(KeyDecoder, EscapeAloneAltLettersAndWhatFollowsEsc) {
  // What follows Esc decides. Nothing gives Esc itself. ESC O with nothing behind it is Alt+O,
  // because O opens a sequence only when more comes. A second Esc goes back to the feed, so two
  // presses stay two keys. A bound key code takes Alt, making F4 code 107, while an unbound one is
  // put back and leaves a plain Esc.
  ExpectAll({
      {Chars(U"\x1b"), CharacterKey(27, 1)},
      {Chars(U"\x1b"
             "a"),
       ExtendedKey(30, shift::kAlt)},
      {Chars(U"\x1b"
             "X"),
       ExtendedKey(45, shift::kAlt)},
      {Chars(U"\x1bq"), ExtendedKey(16, shift::kAlt)},
      {Chars(U"\x1bm"), ExtendedKey(50, shift::kAlt)},
      {Chars(U"\x1bO"), ExtendedKey(24, shift::kAlt)},
      // Esc and a digit are Alt with the digit's key, as the terminal sends it.
      {Chars(U"\x1b"
             "1"),
       ExtendedKey(120, shift::kAlt)},
      {Chars(U"\x1b\x1b"), CharacterKey(27, 1), Chars(U"\x1b")},
      // Alt+[ has no key on the PC.
      {Chars(U"\x1b["), std::nullopt},
      {{CharInput(27), CodeInput(Code("kf4"))}, ExtendedKey(107, shift::kAlt)},
      {{CharInput(27), CodeInput(kUnknownCode)}, CharacterKey(27, 1), {CodeInput(kUnknownCode)}},
  });
}

// Esc and any one byte of a key arrive from xterm, tmux and VTE for Alt held with that
// key: one key, with the scan code the PC gives it, or none where the PC gives none,
// but never Esc and then a character.
TEST(KeyDecoder, EscapeAndAnyByteOfOneKeyIsThatKeyWithAlt) {
  constexpr std::uint8_t kCtrlAlt = shift::kCtrl | shift::kAlt;
  // The codes follow the top row of the keyboard: 1 to 9 are 120 to 128, then 0 is 129, - is 130
  // and = is 131. A control byte plus 64 is its character: 0x0b is 11 + 64 = 75, K, scan code 37,
  // and 0x1f gives the underscore, which shares the key of the minus, hence 130. With Alt held,
  // byte 3 is the C key and no longer Break.
  ExpectAll({
      {Chars(U"\x1b"
             "2"),
       ExtendedKey(121, shift::kAlt)},
      {Chars(U"\x1b"
             "9"),
       ExtendedKey(128, shift::kAlt)},
      {Chars(U"\x1b"
             "0"),
       ExtendedKey(129, shift::kAlt)},
      {Chars(U"\x1b-"), ExtendedKey(130, shift::kAlt)},
      {Chars(U"\x1b="), ExtendedKey(131, shift::kAlt)},
      {Chars(U"\x1b!"), ExtendedKey(120, shift::kAlt)},  // Alt with Shift+1
      {Chars(U"\x1b "), CharacterKey(' ', 57, shift::kAlt)},
      // Control bytes are Ctrl+Alt with their letter: the BIOS gives Alt precedence.
      {Chars(U"\x1b\x0b"), ExtendedKey(37, kCtrlAlt)},
      {Chars(U"\x1b\x01"), ExtendedKey(30, kCtrlAlt)},
      {Chars(U"\x1b\x03"), ExtendedKey(46, kCtrlAlt)},
      {Chars(U"\x1b\x1a"), ExtendedKey(44, kCtrlAlt)},
      {Chars(U"\x1b\x1f"), ExtendedKey(130, kCtrlAlt)},
      // What the PC keyboard gives nothing for is no key at all.
      {Chars(U"\x1b;"), std::nullopt},
      {Chars(U"\x1b'"), std::nullopt},
      {Chars(U"\x1b,"), std::nullopt},
      {Chars(U"\x1b."), std::nullopt},
      {Chars(U"\x1b/"), std::nullopt},
      {Chars(U"\x1b]"), std::nullopt},
      {Chars(U"\x1b\\"), std::nullopt},
      {Chars(U"\x1b`"), std::nullopt},
      {Chars(U"\x1b\r"), std::nullopt},
      {Chars(U"\x1b\t"), std::nullopt},
      {Chars(U"\x1b\x7f"), std::nullopt},
      {Chars(U"\x1b\b"), std::nullopt},
      {{CharInput(27), CharInput(0)}, std::nullopt},
      {Chars(U"\x1bé"), std::nullopt},
      // Only the one byte belongs to the chord.
      {Chars(U"\x1b"
             "1x"),
       ExtendedKey(120, shift::kAlt), Chars(U"x")},
      {Chars(U"\x1b;x"), std::nullopt, Chars(U"x")},
  });
}

// Once the terminal reports Alt keys of its own, Esc followed at once by anything is Esc
// and then that: Esc and a letter typed during a pause, or pasted, are two keys.
TEST(KeyDecoder, WithAltKeysReportedEscapeIsEscapeWhateverFollows) {
  KeyDecoder decoder = TestDecoder();
  decoder.SetAltKeysReported(true);
  // The decoder has to read the item after Esc before it can tell a sequence from two keys, so
  // each of these cases checks that the item is put back. ESC [ with nothing more is now Esc and a
  // bracket, where the default decoder gives no key at all, and the code of F4 stays as plain F4
  // instead of taking Alt.
  const std::vector<Case> cases = {
      {Chars(U"\x1b"
             "a"),
       CharacterKey(27, 1), Chars(U"a")},
      {Chars(U"\x1b"
             "1"),
       CharacterKey(27, 1), Chars(U"1")},
      {Chars(U"\x1b\x0b"), CharacterKey(27, 1), Chars(U"\x0b")},
      {Chars(U"\x1bO"), CharacterKey(27, 1), Chars(U"O")},
      {Chars(U"\x1b["), CharacterKey(27, 1), Chars(U"[")},
      {Chars(U"\x1b\x1b"), CharacterKey(27, 1), Chars(U"\x1b")},
      {{CharInput(27), CodeInput(Code("kf4"))}, CharacterKey(27, 1), {CodeInput(Code("kf4"))}},
      // Sequences are keys as before.
      {Chars(U"\x1b[A"), ExtendedKey(72)},
      {Chars(U"\x1bOQ"), ExtendedKey(60)},
      {Chars(U"\x1b[27u"), CharacterKey(27, 1)},
  };
  for (const auto& c : cases) ExpectDecodes(decoder, c);
}

// Every key the programs use, as a terminal sends it without a keyboard report, with
// the kitty protocol's disambiguating report and with xterm's modifyOtherKeys: the same
// BIOS key each time. A key the PC has not is no key in every form.
TEST(KeyDecoder, EveryKeyOfTheProgramsWithAndWithoutEachReport) {
  constexpr std::uint8_t kCtrlAlt = shift::kCtrl | shift::kAlt;
  // One key in three spellings. `legacy` goes to a decoder without reported Alt keys, the other
  // two to one that has them turned on.
  struct Forms {
    std::u32string_view legacy, kitty, other_keys;
    std::optional<KeyEvent> key;
  };
  // The kitty form is ESC [ character ; modifiers u, and the modifyOtherKeys form is ESC [ 27 ;
  // modifiers ; character ~, with the modifiers again plus 1. Ctrl+C is 99 with 5 in both and must
  // come out as the Break combination, scan code 70, just like the bare byte 3. Ctrl+Alt+K is 107
  // with 7. Plain letters look the same in the three columns, since they are sent as text even
  // with a report on.
  const Forms table[] = {
      {U"c", U"c", U"c", CharacterKey('c', 46)},
      {U"Q", U"Q", U"Q", CharacterKey('Q', 16)},
      {U"y", U"y", U"y", CharacterKey('y', 21)},
      {U"7", U"7", U"7", CharacterKey('7')},
      {U".", U".", U".", CharacterKey('.')},
      {U"-", U"-", U"-", CharacterKey('-')},
      {U",", U",", U",", CharacterKey(',')},
      {U"'", U"'", U"'", CharacterKey('\'')},
      {U"&", U"&", U"&", CharacterKey('&')},
      {U" ", U" ", U" ", CharacterKey(' ')},
      {U"\r", U"\r", U"\r", CharacterKey('\r', 28)},
      {U"\x7f", U"\x7f", U"\x7f", CharacterKey('\b', 14)},
      {U"\x1b", U"\x1b[27u", U"\x1b", CharacterKey(27, 1)},
      {U"\x1b[5~", U"\x1b[5~", U"\x1b[5~", ExtendedKey(73)},
      {U"\x1b[6~", U"\x1b[6~", U"\x1b[6~", ExtendedKey(81)},
      {U"\x1bOQ", U"\x1b[1;129Q", U"\x1bOQ", ExtendedKey(60)},
      {U"\x1b[21~", U"\x1b[21~", U"\x1b[21~", ExtendedKey(68)},
      {U"\x1b[21;2~", U"\x1b[21;2~", U"\x1b[21;2~", ExtendedKey(93, shift::kLeftShift)},
      {U"\x03", U"\x1b[99;5u", U"\x1b[27;5;99~", CombinationKey(shift::kCtrl, 70)},
      {U"\x01", U"\x1b[97;5u", U"\x1b[27;5;97~", CharacterKey(1, 30, shift::kCtrl)},
      {U"\x1b[2;7~", U"\x1b[2;7~", U"\x1b[2;7~", CombinationKey(kCtrlAlt, 82)},
      {U"\x1b[3;7~", U"\x1b[3;7~", U"\x1b[3;7~", CombinationKey(kCtrlAlt, 83)},
      {U"\x1b"
       "a",
       U"\x1b[97;3u", U"\x1b[27;3;97~", ExtendedKey(30, shift::kAlt)},
      {U"\x1b"
       "1",
       U"\x1b[49;3u", U"\x1b[27;3;49~", ExtendedKey(120, shift::kAlt)},
      {U"\x1b-", U"\x1b[45;3u", U"\x1b[27;3;45~", ExtendedKey(130, shift::kAlt)},
      {U"\x1b\x0b", U"\x1b[107;7u", U"\x1b[27;7;107~", ExtendedKey(37, kCtrlAlt)},
      {U"\x1b\r", U"\x1b[13;3u", U"\x1b[27;3;13~", std::nullopt},
      {U"\x1b;", U"\x1b[59;3u", U"\x1b[27;3;59~", std::nullopt},
  };
  const KeyDecoder legacy = TestDecoder();
  KeyDecoder reported = TestDecoder();
  reported.SetAltKeysReported(true);
  for (const Forms& forms : table) {
    // Only the kitty form of F2 differs from the table: 129 - 1 = 128 is the bit for Num Lock, so
    // its event carries kNumLock.
    std::optional<KeyEvent> key = forms.key;
    // The kitty protocol tells the Num Lock held with F2.
    if (forms.kitty == U"\x1b[1;129Q") key = ExtendedKey(60, shift::kNumLock);
    ExpectDecodes(legacy, Case{Chars(forms.legacy), forms.key});
    ExpectDecodes(reported, Case{Chars(forms.kitty), key});
    ExpectDecodes(reported, Case{Chars(forms.other_keys), forms.key});
    // A report means the same before the terminal has been seen to send reports.
    if (forms.kitty.size() > 2 && forms.kitty[1] == '[') ExpectDecodes(legacy, Case{Chars(forms.kitty), key});
  }
}

// What else the reports carry: the keypad's own keys, keys released, alternate keys,
// keys the PC has not.
TEST(KeyDecoder, KeyReportsOfTheKeypadAndOfKeysThePcHasNot) {
  constexpr std::uint8_t kCtrlAlt = shift::kCtrl | shift::kAlt;
  // The keypad has numbers of its own in the reports, such as 57400 for its 1. After a colon comes
  // extra detail: in 97:65 the first number decides the key, and in 3:2 and 3:3 the second one
  // tells a repeat, which is a key again, from a release, which must give none or one press would
  // count twice. In the last case Shift is already in the capital A, so no shift state is wanted.
  ExpectAll({
      {Chars(U"\x1b[57400u"), CharacterKey('1')},
      {Chars(U"\x1b[57409u"), CharacterKey('.')},
      {Chars(U"\x1b[57412u"), CharacterKey('-')},
      {Chars(U"\x1b[57414u"), CharacterKey('\r', 28)},
      {Chars(U"\x1b[57421u"), ExtendedKey(73)},
      {Chars(U"\x1b[57422u"), ExtendedKey(81)},
      {Chars(U"\x1b[57426;7u"), CombinationKey(kCtrlAlt, 83)},
      {Chars(U"\x1b[57425;7u"), CombinationKey(kCtrlAlt, 82)},
      {Chars(U"\x1b[97:65;3u"), ExtendedKey(30, shift::kAlt)},
      {Chars(U"\x1b[97;3:2u"), ExtendedKey(30, shift::kAlt)},
      {Chars(U"\x1b[97;3:3u"), std::nullopt},
      {Chars(U"\x1b[9;2u"), ExtendedKey(15, shift::kLeftShift)},
      {Chars(U"\x1b[13;5u"), CharacterKey('\n', 28, shift::kCtrl)},
      {Chars(U"\x1b[27;3u"), std::nullopt},
      {Chars(U"\x1b[57376u"), std::nullopt},
      {Chars(U"\x1b[57441u"), std::nullopt},
      {Chars(U"\x1b[233;3u"), std::nullopt},
      {Chars(U"\x1b[97;999u"), std::nullopt},
      {Chars(U"\x1b[27;3;97;1~"), std::nullopt},
      {Chars(U"\x1b[27;2;65~"), CharacterKey('A', 30)},
  });
}

// The answers to the questions asked at the start are no keys; they go to the listener.
TEST(KeyDecoder, TerminalAnswersGoToTheListenerAndAreNoKeys) {
  using Kind = TerminalReply::Kind;
  // An empty `reply` means that the listener must hear nothing, while the answer is still read to
  // its end.
  struct Answer {
    std::u32string_view sent;
    std::optional<TerminalReply> reply;
  };
  // An answer ending in u tells the keyboard flags and one of the form > 4 ; value m tells
  // modifyOtherKeys; a number left out counts as 0. Answers ending in c, and an m answer about 5
  // instead of 4, are swallowed without a report.
  const Answer answers[] = {
      {U"\x1b[?0u", TerminalReply{Kind::kKeyboardFlags, 0}},
      {U"\x1b[?1u", TerminalReply{Kind::kKeyboardFlags, 1}},
      {U"\x1b[?u", TerminalReply{Kind::kKeyboardFlags, 0}},
      {U"\x1b[>4;0m", TerminalReply{Kind::kModifyOtherKeys, 0}},
      {U"\x1b[>4;2m", TerminalReply{Kind::kModifyOtherKeys, 2}},
      {U"\x1b[>4m", TerminalReply{Kind::kModifyOtherKeys, 0}},
      {U"\x1b[?62;c", std::nullopt},
      {U"\x1b[>1;4000;29c", std::nullopt},
      {U"\x1b[>5;1m", std::nullopt},
  };
  for (const Answer& answer : answers) {
    // Made anew for each answer, because the listener keeps a reference to the `heard` of this
    // turn only.
    KeyDecoder decoder = TestDecoder();
    std::vector<TerminalReply> heard;
    decoder.OnReply([&heard](const TerminalReply& reply) { heard.push_back(reply); });
    // The letter added behind the answer shows where reading stops: it must still be in the feed,
    // neither swallowed with the answer nor typed early.
    const auto input = Chars(std::u32string(answer.sent) + U"a");
    ListFeed feed({input.begin() + 1, input.end()});
    EXPECT_EQ(decoder.Decode(input.front(), feed), std::nullopt) << Describe(input);
    EXPECT_EQ(feed.Left(), Chars(U"a")) << Describe(input);
    EXPECT_EQ(heard, (answer.reply ? std::vector<TerminalReply>{*answer.reply} : std::vector<TerminalReply>{}))
        << Describe(input);
  }
}

TEST(KeyDecoder, ControlCharactersAndTypedText) {
  // Line feed and carriage return are both Enter, and 0x7f and 0x08 are both Backspace. Other
  // control bytes plus 64 are their letter, so 0x1a is Z with scan code 44. Characters beyond
  // ASCII become one byte as in code page 437, é being 0x82; what has no place there, such as the
  // euro sign, gives no key rather than a substitute.
  ExpectAll({
      {Chars(U"\r"), CharacterKey('\r', 28)},
      {Chars(U"\n"), CharacterKey('\r', 28)},
      {Chars(U"\x7f"), CharacterKey('\b', 14)},
      {Chars(U"\b"), CharacterKey('\b', 14)},
      {Chars(U"\t"), CharacterKey('\t', 15)},
      {Chars(U"\x03"), CombinationKey(4, 70)},
      {Chars(U"\x01"), CharacterKey('\x01', 30, shift::kCtrl)},
      {Chars(U"\x1a"), CharacterKey('\x1a', 44, shift::kCtrl)},
      {{CharInput(0)}, std::nullopt},
      {Chars(U"a"), CharacterKey('a', 30)},
      {Chars(U"Z"), CharacterKey('Z', 44)},
      {Chars(U"7"), CharacterKey('7')},
      {Chars(U" "), CharacterKey(' ')},
      {Chars(U"é"), CharacterKey('\x82')},
      {Chars(U"£"), CharacterKey('\x9c')},
      {Chars(U"½"), CharacterKey('\xab')},
      {Chars(U"╔"), CharacterKey('\xc9')},
      {Chars(U"€"), std::nullopt},
      {Chars(U"\U0001F600"), std::nullopt},
      {Chars(U"ab"), CharacterKey('a', 30), Chars(U"b")},
  });
}

// The terminal gives the programs the very keys their tests type from a key script.
TEST(KeyDecoder, TerminalKeysEqualTheScriptedKeys) {
  const std::pair<std::u32string_view, std::string_view> cases[] = {{U"\x1b[21~", "{F10}"},
                                                                    {U"\x1b[21;2~", "{S-F10}"},
                                                                    {U"\x1bOQ", "{F2}"},
                                                                    {U"\x1b[1;5P", "{C-F1}"},
                                                                    {U"\x1b[1;3S", "{A-F4}"},
                                                                    {U"\x1b[24~", "{F12}"},
                                                                    {U"\x1b[3;7~", "{C-A-Del}"},
                                                                    {U"\x1b[2;7~", "{C-A-Ins}"},
                                                                    {U"\x1b[6~", "{PgDn}"},
                                                                    {U"\x1b[5~", "{PgUp}"},
                                                                    {U"\x1b[B", "{Down}"},
                                                                    {U"\x1b[H", "{Home}"},
                                                                    {U"\x1b", "{Esc}"},
                                                                    {U"\r", "{Enter}"},
                                                                    {U"\x7f", "{Bksp}"},
                                                                    {U"\t", "{Tab}"},
                                                                    {U"\x03", "{C-Break}"},
                                                                    {U"\x1bx", "{A-X}"},
                                                                    {U"c", "c"},
                                                                    {U"7", "7"}};
  const KeyDecoder decoder = TestDecoder();
  for (const auto& [sent, script] : cases) {
    auto scripted = headless::ParseKeyScript(script);
    // Only the first key is compared, so a script that gave more would hide the rest, and an empty
    // list has no front to take.
    ASSERT_EQ(scripted.size(), 1u) << script;
    ExpectDecodes(decoder, Case{Chars(sent), scripted.front().key});
  }
}

// The hot keys of both programs, sent by a terminal, reach their traps.
TEST(KeyDecoder, HotKeysFromTheTerminalMatchTheTraps) {
  TrapTable traps;
  // Function key traps are wanted with modifiers too: below, F10 returns to the menu plain and
  // with Shift, Ctrl or Alt, and F2 still shuts down while Num Lock is held.
  traps.AddFunctionKey(2, TrapAction::kShutdown);
  traps.AddFunctionKey(10, TrapAction::kReturnToMenu);
  traps.AddCombination(4, 70, TrapAction::kReturnToMenu);
  // Combinations are stricter. Ctrl+Alt+Del on the keypad matches with modifier 7, but 135 - 1 =
  // 134 is 128 + 4 + 2, the same key with Num Lock held as well, and meets no trap.
  traps.AddCombination(12, 82, TrapAction::kReturnToMenu);
  traps.AddCombination(12, 83, TrapAction::kReturnToMenu);
  // With all of them enabled, a nullopt in the table means that no trap fits, not that one was
  // switched off.
  traps.EnableAll();
  const std::pair<std::u32string_view, std::optional<TrapAction>> cases[] = {
      {U"\x1bOQ", TrapAction::kShutdown},
      {U"\x1b[12;2~", TrapAction::kShutdown},
      {U"\x1b[21~", TrapAction::kReturnToMenu},
      {U"\x1b[21;2~", TrapAction::kReturnToMenu},
      {U"\x1b[21;5~", TrapAction::kReturnToMenu},
      {U"\x1b[21;3~", TrapAction::kReturnToMenu},
      {U"\x03", TrapAction::kReturnToMenu},
      {U"\x1b[2;7~", TrapAction::kReturnToMenu},
      {U"\x1b[3;7~", TrapAction::kReturnToMenu},
      {U"\x1b[1;129Q", TrapAction::kShutdown},
      {U"\x1b[99;5u", TrapAction::kReturnToMenu},
      {U"\x1b[27;5;99~", TrapAction::kReturnToMenu},
      {U"\x1b[57426;7u", TrapAction::kReturnToMenu},
      {U"\x1b[57426;135u", std::nullopt},
      {U"\x1b\x0b", std::nullopt},
      {U"\x1b"
       "1",
       std::nullopt},
      {U"\x1b\x03", std::nullopt},
      {U"\x1b[3~", std::nullopt},
      {U"\x1b[3;5~", std::nullopt},
      {U"\x1b[20~", std::nullopt},
      {U"c", std::nullopt}};
  const KeyDecoder decoder = TestDecoder();
  for (const auto& [sent, action] : cases) {
    const auto input = Chars(sent);
    ListFeed feed({input.begin() + 1, input.end()});
    auto key = decoder.Decode(input.front(), feed);
    // Each input here must be a key even where no trap is wanted; otherwise the match below would
    // read an empty optional.
    ASSERT_TRUE(key.has_value()) << Describe(input);
    EXPECT_EQ(traps.Match(*key), action) << Describe(input);
  }
}

TEST(KeyDecoder, TerminfoNamesAreUnique) {
  const auto names = TerminfoKeyNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Code() stops at the first entry with a name, so the key of a second entry with that name
    // could never be reached by the tests. Starting at i + 1 compares each pair once and no entry
    // with itself.
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i].first, names[j].first);
  }
}

}  // namespace
}  // namespace platform::terminal
