#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "pc/keyboard.h"
#include "platform/headless/scripted_keys.h"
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

std::string Describe(const std::optional<pc::KeyEvent>& key) {
  if (!key) return "no key";
  std::ostringstream out;
  PrintTo(*key, &out);
  return out.str();
}

struct Case {
  std::vector<TermInput> input;
  std::optional<pc::KeyEvent> expected;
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

TEST(KeyDecoder, TerminfoKeysByName) {
  ExpectAll({
      {CodeOf("kf1"), pc::ExtendedKey(59)},
      {CodeOf("kf10"), pc::ExtendedKey(68)},
      {CodeOf("kf11"), pc::ExtendedKey(133)},
      {CodeOf("kf12"), pc::ExtendedKey(134)},
      {CodeOf("kf13"), pc::ExtendedKey(84, pc::shift::kLeftShift)},
      {CodeOf("kf22"), pc::ExtendedKey(93, pc::shift::kLeftShift)},
      {CodeOf("kf24"), pc::ExtendedKey(134, pc::shift::kLeftShift)},
      {CodeOf("kf25"), pc::ExtendedKey(94, pc::shift::kCtrl)},
      {CodeOf("kf34"), pc::ExtendedKey(103, pc::shift::kCtrl)},
      {CodeOf("kf37"), pc::ExtendedKey(94, pc::shift::kCtrl | pc::shift::kLeftShift)},
      {CodeOf("kf49"), pc::ExtendedKey(104, pc::shift::kAlt)},
      {CodeOf("kf52"), pc::ExtendedKey(107, pc::shift::kAlt)},
      {CodeOf("kf58"), pc::ExtendedKey(113, pc::shift::kAlt)},
      {CodeOf("khome"), pc::ExtendedKey(71)},
      {CodeOf("kcuu1"), pc::ExtendedKey(72)},
      {CodeOf("kpp"), pc::ExtendedKey(73)},
      {CodeOf("kcub1"), pc::ExtendedKey(75)},
      {CodeOf("kcuf1"), pc::ExtendedKey(77)},
      {CodeOf("kend"), pc::ExtendedKey(79)},
      {CodeOf("kcud1"), pc::ExtendedKey(80)},
      {CodeOf("knp"), pc::ExtendedKey(81)},
      {CodeOf("kich1"), pc::ExtendedKey(82)},
      {CodeOf("kdch1"), pc::ExtendedKey(83)},
      {CodeOf("kc3"), pc::ExtendedKey(81)},
      {CodeOf("kIC7"), pc::CombinationKey(12, 82)},
      {CodeOf("kDC7"), pc::CombinationKey(12, 83)},
      {CodeOf("kDC5"), pc::ExtendedKey(83, pc::shift::kCtrl)},
      {CodeOf("kDC"), pc::ExtendedKey(83, pc::shift::kLeftShift)},
      {CodeOf("kUP3"), pc::ExtendedKey(72, pc::shift::kAlt)},
      {CodeOf("kri"), pc::ExtendedKey(72, pc::shift::kLeftShift)},
      {CodeOf("kent"), pc::CharacterKey('\r', 28)},
      {CodeOf("kbs"), pc::CharacterKey('\b', 14)},
      {{CodeInput(kBreakCode)}, pc::CombinationKey(4, 70)},
      {{CodeInput(kUnknownCode)}, std::nullopt},
  });
}

TEST(KeyDecoder, XtermSequencesTheTerminfoEntryLacks) {
  ExpectAll({
      {Chars(U"\x1b[21;2~"), pc::ExtendedKey(93, pc::shift::kLeftShift)},
      {Chars(U"\x1b[1;5P"), pc::ExtendedKey(94, pc::shift::kCtrl)},
      {Chars(U"\x1b[3;7~"), pc::CombinationKey(12, 83)},
      {Chars(U"\x1b[2;7~"), pc::CombinationKey(12, 82)},
      {Chars(U"\x1b[21~"), pc::ExtendedKey(68)},
      {Chars(U"\x1b[11~"), pc::ExtendedKey(59)},
      {Chars(U"\x1b[15;3~"), pc::ExtendedKey(108, pc::shift::kAlt)},
      {Chars(U"\x1b[17;6~"), pc::ExtendedKey(99, pc::shift::kCtrl | pc::shift::kLeftShift)},
      {Chars(U"\x1b[24;5~"), pc::ExtendedKey(134, pc::shift::kCtrl)},
      {Chars(U"\x1b[23;2~"), pc::ExtendedKey(133, pc::shift::kLeftShift)},
      {Chars(U"\x1b[1;2A"), pc::ExtendedKey(72, pc::shift::kLeftShift)},
      {Chars(U"\x1b[A"), pc::ExtendedKey(72)},
      {Chars(U"\x1b[1;7H"), pc::CombinationKey(12, 71)},
      {Chars(U"\x1b[6;5~"), pc::ExtendedKey(81, pc::shift::kCtrl)},
      {Chars(U"\x1bOP"), pc::ExtendedKey(59)},
      {Chars(U"\x1bO2S"), pc::ExtendedKey(87, pc::shift::kLeftShift)},
      {Chars(U"\x1bOF"), pc::ExtendedKey(79)},
      // The numeric keypad in application mode types its characters.
      {Chars(U"\x1bOp"), pc::CharacterKey('0')},
      {Chars(U"\x1bOy"), pc::CharacterKey('9')},
      {Chars(U"\x1bOn"), pc::CharacterKey('.')},
      {Chars(U"\x1bOm"), pc::CharacterKey('-')},
      {Chars(U"\x1bOM"), pc::CharacterKey('\r', 28)},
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

TEST(KeyDecoder, KeypadCapabilitiesInApplicationModeAreTheirCharacters) {
  struct Sequence {
    const char* sequence = nullptr;
    std::optional<pc::KeyEvent> key;
  };
  const Sequence cases[] = {
      {"\x1bOw", pc::CharacterKey('7')},
      {"\x1bOq", pc::CharacterKey('1')},
      {"\x1bOu", pc::CharacterKey('5')},
      {"\x1bOs", pc::CharacterKey('3')},
      {"\x1bOM", pc::CharacterKey('\r', 28)},
      // The same capabilities in other forms keep the meaning of their name.
      {"\x1b[G", std::nullopt},
      {"\x1bOH", std::nullopt},
      {"\x1bOw2", std::nullopt},
  };
  for (const auto& c : cases) {
    auto key = ApplicationKeypadKey(c.sequence);
    EXPECT_EQ(key ? std::optional<pc::KeyEvent>(EventOf(*key)) : std::nullopt, c.key)
        << Describe(Chars(std::u32string(c.sequence, c.sequence + std::char_traits<char>::length(c.sequence))));
  }
}

TEST(KeyDecoder, OnlyTheXtermNumberingGivesMeaningToKf13AndOn) {
  const std::pair<std::string_view, bool> cases[] = {
      {"\x1b[1;2P", true},
      {"\x1b[25;2~", true},
      // The Linux console, rxvt and vt220: F13 is Shift+F3 there, F14 would be taken for
      // Shift+F2, the shut-down key.
      {"\x1b[25~", false},
      {"", false},
      {"\x1bO2P", false},
      // An F13 that is xterm's Ctrl+F1 or Alt+F1 belongs to a numbering of its own, where
      // kf14 is no Shift+F2 either; so does one that only looks like a sequence.
      {"\x1b[1;5P", false},
      {"\x1b[1;3P", false},
      {"\x1b[1;2;2P", false},
      {"\x1bO1;2P", false},
  };
  for (const auto& [kf13, xterm] : cases)
    EXPECT_EQ(NumbersFunctionKeysAsXterm(kf13), xterm) << Describe(Chars(std::u32string(kf13.begin(), kf13.end())));
}

// A letter-ended sequence names its key by the letter: its first number is 1 or left
// out, and any other makes it no key (ESC [ 2 ; 5 A is not Ctrl+Up).
TEST(KeyDecoder, ALetterEndedSequenceTakesNoFirstNumberButOne) {
  ExpectAll({
      {Chars(U"\x1b[1;5A"), pc::ExtendedKey(72, pc::shift::kCtrl)},
      {Chars(U"\x1b[;5A"), pc::ExtendedKey(72, pc::shift::kCtrl)},
      {Chars(U"\x1b[2;5A"), std::nullopt},
      {Chars(U"\x1b[2A"), std::nullopt},
      {Chars(U"\x1b[5;3P"), std::nullopt},
      {Chars(U"\x1b[0;7H"), std::nullopt},
  });
}

// Up to 32 bytes between the introducer and the final byte are read, more than any key
// takes; at one byte more the sequence ends there as no key, and what follows it is the
// next input.
TEST(KeyDecoder, ASequenceOfTheLongestLengthIsReadAndOneByteMoreIsNot) {
  const std::u32string longest = U"\x1b[" + std::u32string(30, U'0') + U"21~";
  const std::u32string one_more = U"\x1b[" + std::u32string(31, U'0') + U"21~";
  const std::u32string longest_report = U"\x1b[" + std::u32string(28, U'0') + U"97;3u";
  const std::u32string one_more_report = U"\x1b[" + std::u32string(29, U'0') + U"97;3u";
  ExpectAll({
      {Chars(longest), pc::ExtendedKey(68)},
      {Chars(one_more), std::nullopt, Chars(U"~")},
      {Chars(longest_report), pc::ExtendedKey(30, pc::shift::kAlt)},
      {Chars(one_more_report), std::nullopt, Chars(U"u")},
  });
}

// A sequence cut off by the end of what has arrived is no key, and none of it is left
// to be typed: ESC [ 1 is neither Alt+[ nor Esc and then "[1", ESC O 1 not Alt+O.
TEST(KeyDecoder, ASequenceCutOffAtTheEndOfTheInputIsNoKey) {
  const KeyDecoder legacy = TestDecoder();
  KeyDecoder reported = TestDecoder();
  reported.SetAltKeysReported(true);
  const KeyDecoder* const decoders[] = {&legacy, &reported};
  for (const KeyDecoder* decoder : decoders) {
    for (std::u32string_view sent : {U"\x1b[1", U"\x1b[1;", U"\x1b[21;2", U"\x1bO1", U"\x1bO2", U"\x1b[57426;7"}) {
      SCOPED_TRACE(decoder == &legacy ? "Alt keys as Esc and the key" : "Alt keys reported");
      ExpectDecodes(*decoder, Case{Chars(sent), std::nullopt});
    }
  }
}

// Both protocols number the modifiers from 1 (none) to 256 (all eight of theirs, of
// which the PC has Shift, Alt, Ctrl, Caps Lock and Num Lock); a number outside that is
// no key.
TEST(KeyDecoder, ModifierParametersRunFromOneTo256) {
  constexpr std::uint8_t kEvery =
      pc::shift::kLeftShift | pc::shift::kAlt | pc::shift::kCtrl | pc::shift::kCapsLock | pc::shift::kNumLock;
  ExpectAll({
      {Chars(U"\x1b[97;256u"), pc::ExtendedKey(30, kEvery)},
      {Chars(U"\x1b[27;256;97~"), pc::ExtendedKey(30, kEvery)},
      {Chars(U"\x1b[1;256P"), pc::ExtendedKey(104, kEvery)},
      {Chars(U"\x1b[3;256~"), pc::CombinationKey(kEvery, 83)},
      {Chars(U"\x1b[97;257u"), std::nullopt},
      {Chars(U"\x1b[27;257;97~"), std::nullopt},
      {Chars(U"\x1b[1;257P"), std::nullopt},
      {Chars(U"\x1b[97;1u"), pc::CharacterKey('a', 30)},
      {Chars(U"\x1b[1;1P"), pc::ExtendedKey(59)},
      {Chars(U"\x1b[97;0u"), std::nullopt},
      {Chars(U"\x1b[1;0P"), std::nullopt},
  });
}

// Ctrl with the keys of [ \ ] 6 and minus is their control character 27 to 31 with the
// key's scan code, as the BIOS gives it, in either report; Ctrl+2 the extended key 0;3.
TEST(KeyDecoder, CtrlWithTheKeysOfTheControlCharactersInEitherReport) {
  struct Forms {
    std::u32string_view kitty, other_keys;
    pc::KeyEvent key;
  };
  const Forms table[] = {
      {U"\x1b[91;5u", U"\x1b[27;5;91~", pc::CharacterKey(27, 26, pc::shift::kCtrl)},
      {U"\x1b[92;5u", U"\x1b[27;5;92~", pc::CharacterKey(28, 43, pc::shift::kCtrl)},
      {U"\x1b[93;5u", U"\x1b[27;5;93~", pc::CharacterKey(29, 27, pc::shift::kCtrl)},
      {U"\x1b[54;5u", U"\x1b[27;5;54~", pc::CharacterKey(30, 7, pc::shift::kCtrl)},
      {U"\x1b[54;6u", U"\x1b[27;6;94~", pc::CharacterKey(30, 7, pc::shift::kCtrl | pc::shift::kLeftShift)},
      {U"\x1b[45;5u", U"\x1b[27;5;45~", pc::CharacterKey(31, 12, pc::shift::kCtrl)},
      {U"\x1b[50;5u", U"\x1b[27;5;50~", pc::ExtendedKey(3, pc::shift::kCtrl)},
  };
  KeyDecoder reported = TestDecoder();
  reported.SetAltKeysReported(true);
  for (const Forms& forms : table) {
    ExpectDecodes(reported, Case{Chars(forms.kitty), forms.key});
    ExpectDecodes(reported, Case{Chars(forms.other_keys), forms.key});
  }
}

TEST(KeyDecoder, EscapeAloneAltLettersAndWhatFollowsEsc) {
  ExpectAll({
      {Chars(U"\x1b"), pc::CharacterKey(27, 1)},
      {Chars(U"\x1b"
             "a"),
       pc::ExtendedKey(30, pc::shift::kAlt)},
      {Chars(U"\x1b"
             "X"),
       pc::ExtendedKey(45, pc::shift::kAlt)},
      {Chars(U"\x1bq"), pc::ExtendedKey(16, pc::shift::kAlt)},
      {Chars(U"\x1bm"), pc::ExtendedKey(50, pc::shift::kAlt)},
      {Chars(U"\x1bO"), pc::ExtendedKey(24, pc::shift::kAlt)},
      // Esc and a digit are Alt with the digit's key, as the terminal sends it.
      {Chars(U"\x1b"
             "1"),
       pc::ExtendedKey(120, pc::shift::kAlt)},
      {Chars(U"\x1b\x1b"), pc::CharacterKey(27, 1), Chars(U"\x1b")},
      // Alt+[ has no key on the PC.
      {Chars(U"\x1b["), std::nullopt},
      {{CharInput(27), CodeInput(Code("kf4"))}, pc::ExtendedKey(107, pc::shift::kAlt)},
      {{CharInput(27), CodeInput(kUnknownCode)}, pc::CharacterKey(27, 1), {CodeInput(kUnknownCode)}},
  });
}

// Esc and any one byte of a key arrive from xterm, tmux and VTE for Alt held with that
// key: one key, with the scan code the PC gives it, or none where the PC gives none,
// but never Esc and then a character.
TEST(KeyDecoder, EscapeAndAnyByteOfOneKeyIsThatKeyWithAlt) {
  constexpr std::uint8_t kCtrlAlt = pc::shift::kCtrl | pc::shift::kAlt;
  ExpectAll({
      {Chars(U"\x1b"
             "2"),
       pc::ExtendedKey(121, pc::shift::kAlt)},
      {Chars(U"\x1b"
             "9"),
       pc::ExtendedKey(128, pc::shift::kAlt)},
      {Chars(U"\x1b"
             "0"),
       pc::ExtendedKey(129, pc::shift::kAlt)},
      {Chars(U"\x1b-"), pc::ExtendedKey(130, pc::shift::kAlt)},
      {Chars(U"\x1b="), pc::ExtendedKey(131, pc::shift::kAlt)},
      {Chars(U"\x1b!"), pc::ExtendedKey(120, pc::shift::kAlt)},  // Alt with Shift+1
      {Chars(U"\x1b "), pc::CharacterKey(' ', 57, pc::shift::kAlt)},
      // Control bytes are Ctrl+Alt with their letter: the BIOS gives Alt precedence.
      {Chars(U"\x1b\x0b"), pc::ExtendedKey(37, kCtrlAlt)},
      {Chars(U"\x1b\x01"), pc::ExtendedKey(30, kCtrlAlt)},
      {Chars(U"\x1b\x03"), pc::ExtendedKey(46, kCtrlAlt)},
      {Chars(U"\x1b\x1a"), pc::ExtendedKey(44, kCtrlAlt)},
      {Chars(U"\x1b\x1f"), pc::ExtendedKey(130, kCtrlAlt)},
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
       pc::ExtendedKey(120, pc::shift::kAlt), Chars(U"x")},
      {Chars(U"\x1b;x"), std::nullopt, Chars(U"x")},
  });
}

// Once the terminal reports Alt keys of its own, Esc followed at once by anything is Esc
// and then that: Esc and a letter typed during a pause, or pasted, are two keys.
TEST(KeyDecoder, WithAltKeysReportedEscapeIsEscapeWhateverFollows) {
  KeyDecoder decoder = TestDecoder();
  decoder.SetAltKeysReported(true);
  const std::vector<Case> cases = {
      {Chars(U"\x1b"
             "a"),
       pc::CharacterKey(27, 1), Chars(U"a")},
      {Chars(U"\x1b"
             "1"),
       pc::CharacterKey(27, 1), Chars(U"1")},
      {Chars(U"\x1b\x0b"), pc::CharacterKey(27, 1), Chars(U"\x0b")},
      {Chars(U"\x1bO"), pc::CharacterKey(27, 1), Chars(U"O")},
      {Chars(U"\x1b["), pc::CharacterKey(27, 1), Chars(U"[")},
      {Chars(U"\x1b\x1b"), pc::CharacterKey(27, 1), Chars(U"\x1b")},
      {{CharInput(27), CodeInput(Code("kf4"))}, pc::CharacterKey(27, 1), {CodeInput(Code("kf4"))}},
      // Sequences are keys as before.
      {Chars(U"\x1b[A"), pc::ExtendedKey(72)},
      {Chars(U"\x1bOQ"), pc::ExtendedKey(60)},
      {Chars(U"\x1b[27u"), pc::CharacterKey(27, 1)},
  };
  for (const auto& c : cases) ExpectDecodes(decoder, c);
}

// Every key the programs use, as a terminal sends it without a keyboard report, with
// the kitty protocol's disambiguating report and with xterm's modifyOtherKeys: the same
// BIOS key each time. A key the PC has not is no key in every form.
TEST(KeyDecoder, EveryKeyOfTheProgramsWithAndWithoutEachReport) {
  constexpr std::uint8_t kCtrlAlt = pc::shift::kCtrl | pc::shift::kAlt;
  struct Forms {
    std::u32string_view legacy, kitty, other_keys;
    std::optional<pc::KeyEvent> key;
  };
  const Forms table[] = {
      {U"c", U"c", U"c", pc::CharacterKey('c', 46)},
      {U"Q", U"Q", U"Q", pc::CharacterKey('Q', 16)},
      {U"y", U"y", U"y", pc::CharacterKey('y', 21)},
      {U"7", U"7", U"7", pc::CharacterKey('7')},
      {U".", U".", U".", pc::CharacterKey('.')},
      {U"-", U"-", U"-", pc::CharacterKey('-')},
      {U",", U",", U",", pc::CharacterKey(',')},
      {U"'", U"'", U"'", pc::CharacterKey('\'')},
      {U"&", U"&", U"&", pc::CharacterKey('&')},
      {U" ", U" ", U" ", pc::CharacterKey(' ')},
      {U"\r", U"\r", U"\r", pc::CharacterKey('\r', 28)},
      {U"\x7f", U"\x7f", U"\x7f", pc::CharacterKey('\b', 14)},
      {U"\x1b", U"\x1b[27u", U"\x1b", pc::CharacterKey(27, 1)},
      {U"\x1b[5~", U"\x1b[5~", U"\x1b[5~", pc::ExtendedKey(73)},
      {U"\x1b[6~", U"\x1b[6~", U"\x1b[6~", pc::ExtendedKey(81)},
      {U"\x1bOQ", U"\x1b[1;129Q", U"\x1bOQ", pc::ExtendedKey(60)},
      {U"\x1b[21~", U"\x1b[21~", U"\x1b[21~", pc::ExtendedKey(68)},
      {U"\x1b[21;2~", U"\x1b[21;2~", U"\x1b[21;2~", pc::ExtendedKey(93, pc::shift::kLeftShift)},
      {U"\x03", U"\x1b[99;5u", U"\x1b[27;5;99~", pc::CombinationKey(pc::shift::kCtrl, 70)},
      {U"\x01", U"\x1b[97;5u", U"\x1b[27;5;97~", pc::CharacterKey(1, 30, pc::shift::kCtrl)},
      {U"\x1b[2;7~", U"\x1b[2;7~", U"\x1b[2;7~", pc::CombinationKey(kCtrlAlt, 82)},
      {U"\x1b[3;7~", U"\x1b[3;7~", U"\x1b[3;7~", pc::CombinationKey(kCtrlAlt, 83)},
      {U"\x1b"
       "a",
       U"\x1b[97;3u", U"\x1b[27;3;97~", pc::ExtendedKey(30, pc::shift::kAlt)},
      {U"\x1b"
       "1",
       U"\x1b[49;3u", U"\x1b[27;3;49~", pc::ExtendedKey(120, pc::shift::kAlt)},
      {U"\x1b-", U"\x1b[45;3u", U"\x1b[27;3;45~", pc::ExtendedKey(130, pc::shift::kAlt)},
      {U"\x1b\x0b", U"\x1b[107;7u", U"\x1b[27;7;107~", pc::ExtendedKey(37, kCtrlAlt)},
      {U"\x1b\r", U"\x1b[13;3u", U"\x1b[27;3;13~", std::nullopt},
      {U"\x1b;", U"\x1b[59;3u", U"\x1b[27;3;59~", std::nullopt},
  };
  const KeyDecoder legacy = TestDecoder();
  KeyDecoder reported = TestDecoder();
  reported.SetAltKeysReported(true);
  for (const Forms& forms : table) {
    std::optional<pc::KeyEvent> key = forms.key;
    // The kitty protocol tells the Num Lock held with F2.
    if (forms.kitty == U"\x1b[1;129Q") key = pc::ExtendedKey(60, pc::shift::kNumLock);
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
  constexpr std::uint8_t kCtrlAlt = pc::shift::kCtrl | pc::shift::kAlt;
  ExpectAll({
      {Chars(U"\x1b[57400u"), pc::CharacterKey('1')},
      {Chars(U"\x1b[57409u"), pc::CharacterKey('.')},
      {Chars(U"\x1b[57412u"), pc::CharacterKey('-')},
      {Chars(U"\x1b[57414u"), pc::CharacterKey('\r', 28)},
      {Chars(U"\x1b[57421u"), pc::ExtendedKey(73)},
      {Chars(U"\x1b[57422u"), pc::ExtendedKey(81)},
      {Chars(U"\x1b[57426;7u"), pc::CombinationKey(kCtrlAlt, 83)},
      {Chars(U"\x1b[57425;7u"), pc::CombinationKey(kCtrlAlt, 82)},
      {Chars(U"\x1b[97:65;3u"), pc::ExtendedKey(30, pc::shift::kAlt)},
      {Chars(U"\x1b[97;3:2u"), pc::ExtendedKey(30, pc::shift::kAlt)},
      {Chars(U"\x1b[97;3:3u"), std::nullopt},
      {Chars(U"\x1b[9;2u"), pc::ExtendedKey(15, pc::shift::kLeftShift)},
      {Chars(U"\x1b[13;5u"), pc::CharacterKey('\n', 28, pc::shift::kCtrl)},
      {Chars(U"\x1b[27;3u"), std::nullopt},
      {Chars(U"\x1b[57376u"), std::nullopt},
      {Chars(U"\x1b[57441u"), std::nullopt},
      {Chars(U"\x1b[233;3u"), std::nullopt},
      {Chars(U"\x1b[97;999u"), std::nullopt},
      {Chars(U"\x1b[27;3;97;1~"), std::nullopt},
      {Chars(U"\x1b[27;2;65~"), pc::CharacterKey('A', 30)},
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
  ExpectAll({
      {Chars(U"\r"), pc::CharacterKey('\r', 28)},
      {Chars(U"\n"), pc::CharacterKey('\r', 28)},
      {Chars(U"\x7f"), pc::CharacterKey('\b', 14)},
      {Chars(U"\b"), pc::CharacterKey('\b', 14)},
      {Chars(U"\t"), pc::CharacterKey('\t', 15)},
      {Chars(U"\x03"), pc::CombinationKey(4, 70)},
      {Chars(U"\x01"), pc::CharacterKey('\x01', 30, pc::shift::kCtrl)},
      {Chars(U"\x1a"), pc::CharacterKey('\x1a', 44, pc::shift::kCtrl)},
      {{CharInput(0)}, std::nullopt},
      {Chars(U"a"), pc::CharacterKey('a', 30)},
      {Chars(U"Z"), pc::CharacterKey('Z', 44)},
      {Chars(U"7"), pc::CharacterKey('7')},
      {Chars(U" "), pc::CharacterKey(' ')},
      {Chars(U"é"), pc::CharacterKey('\x82')},
      {Chars(U"£"), pc::CharacterKey('\x9c')},
      {Chars(U"½"), pc::CharacterKey('\xab')},
      {Chars(U"╔"), pc::CharacterKey('\xc9')},
      {Chars(U"€"), std::nullopt},
      {Chars(U"\U0001F600"), std::nullopt},
      {Chars(U"ab"), pc::CharacterKey('a', 30), Chars(U"b")},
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

// The hot keys of both programs, enabled.
pc::TrapTable HotKeyTraps() {
  pc::TrapTable traps;
  traps.AddFunctionKey(2, pc::TrapAction::kShutdown);
  traps.AddFunctionKey(10, pc::TrapAction::kReturnToMenu);
  traps.AddCombination(4, 70, pc::TrapAction::kReturnToMenu);
  traps.AddCombination(12, 82, pc::TrapAction::kReturnToMenu);
  traps.AddCombination(12, 83, pc::TrapAction::kReturnToMenu);
  traps.EnableAll();
  return traps;
}

// The hot keys of both programs, sent by a terminal, reach their traps.
TEST(KeyDecoder, HotKeysFromTheTerminalMatchTheTraps) {
  const pc::TrapTable traps = HotKeyTraps();
  const std::pair<std::u32string_view, std::optional<pc::TrapAction>> cases[] = {
      {U"\x1bOQ", pc::TrapAction::kShutdown},
      {U"\x1b[12;2~", pc::TrapAction::kShutdown},
      {U"\x1b[21~", pc::TrapAction::kReturnToMenu},
      {U"\x1b[21;2~", pc::TrapAction::kReturnToMenu},
      {U"\x1b[21;5~", pc::TrapAction::kReturnToMenu},
      {U"\x1b[21;3~", pc::TrapAction::kReturnToMenu},
      {U"\x03", pc::TrapAction::kReturnToMenu},
      {U"\x1b[2;7~", pc::TrapAction::kReturnToMenu},
      {U"\x1b[3;7~", pc::TrapAction::kReturnToMenu},
      {U"\x1b[1;129Q", pc::TrapAction::kShutdown},
      {U"\x1b[99;5u", pc::TrapAction::kReturnToMenu},
      {U"\x1b[27;5;99~", pc::TrapAction::kReturnToMenu},
      {U"\x1b[57426;7u", pc::TrapAction::kReturnToMenu},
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
    ASSERT_TRUE(key.has_value()) << Describe(input);
    EXPECT_EQ(traps.Match(*key), action) << Describe(input);
  }
}

// The kitty protocol reports the keypad's keys apart from the separate Ins, Del, Home,
// End, PgUp, PgDn and cursor keys, which keep their usual sequences: those are then the
// separate keys of the 101-key keyboard and come with its extended prefix, so that
// Ctrl+Alt with the separate Del or Ins matches no combination, while the keypad's Del
// and Ins (Num Lock off) do. Nothing else changes.
TEST(KeyDecoder, WithTheKeypadReportedApartTheSeparateKeysHaveTheExtendedPrefix) {
  constexpr std::uint8_t kCtrlAlt = pc::shift::kCtrl | pc::shift::kAlt;
  const pc::TrapTable traps = HotKeyTraps();
  struct Sent {
    std::vector<TermInput> input;
    pc::KeyEvent key;
    std::optional<pc::TrapAction> action;
  };
  const Sent cases[] = {
      {Chars(U"\x1b[3;7~"), pc::CombinationKey(kCtrlAlt, 83, true), std::nullopt},
      {Chars(U"\x1b[2;7~"), pc::CombinationKey(kCtrlAlt, 82, true), std::nullopt},
      {CodeOf("kDC7"), pc::CombinationKey(kCtrlAlt, 83, true), std::nullopt},
      {CodeOf("kIC7"), pc::CombinationKey(kCtrlAlt, 82, true), std::nullopt},
      {Chars(U"\x1b[57426;7u"), pc::CombinationKey(kCtrlAlt, 83), pc::TrapAction::kReturnToMenu},
      {Chars(U"\x1b[57425;7u"), pc::CombinationKey(kCtrlAlt, 82), pc::TrapAction::kReturnToMenu},
      {Chars(U"\x1b[3~"), pc::ExtendedKey(83, 0, true), std::nullopt},
      {CodeOf("kich1"), pc::ExtendedKey(82, 0, true), std::nullopt},
      {Chars(U"\x1b[5~"), pc::ExtendedKey(73, 0, true), std::nullopt},
      {CodeOf("knp"), pc::ExtendedKey(81, 0, true), std::nullopt},
      {Chars(U"\x1b[A"), pc::ExtendedKey(72, 0, true), std::nullopt},
      {Chars(U"\x1bOB"), pc::ExtendedKey(80, 0, true), std::nullopt},
      {Chars(U"\x1b[1;5H"), pc::ExtendedKey(71, pc::shift::kCtrl, true), std::nullopt},
      {CodeOf("kend"), pc::ExtendedKey(79, 0, true), std::nullopt},
      {Chars(U"\x1b[57419u"), pc::ExtendedKey(72), std::nullopt},
      {Chars(U"\x1b[57423u"), pc::ExtendedKey(71), std::nullopt},
      // The function keys, Enter and the characters are what they were.
      {Chars(U"\x1bOQ"), pc::ExtendedKey(60), pc::TrapAction::kShutdown},
      {Chars(U"\x1b[21~"), pc::ExtendedKey(68), pc::TrapAction::kReturnToMenu},
      {CodeOf("kf10"), pc::ExtendedKey(68), pc::TrapAction::kReturnToMenu},
      {Chars(U"\x1b[99;5u"), pc::CombinationKey(4, 70), pc::TrapAction::kReturnToMenu},
      {Chars(U"\r"), pc::CharacterKey('\r', 28), std::nullopt},
      {Chars(U"\x1b[57400u"), pc::CharacterKey('1'), std::nullopt},
  };
  KeyDecoder decoder = TestDecoder();
  decoder.SetAltKeysReported(true);
  decoder.SetKeypadReportedApart(true);
  for (const Sent& c : cases) {
    ExpectDecodes(decoder, Case{c.input, c.key});
    ListFeed feed({c.input.begin() + 1, c.input.end()});
    const auto key = decoder.Decode(c.input.front(), feed);
    ASSERT_TRUE(key.has_value()) << Describe(c.input);
    EXPECT_EQ(traps.Match(*key), c.action) << Describe(c.input);
  }
  // Where the keypad is not told apart, its keys and the separate ones send the same, and
  // Ctrl+Alt+Del counts as the keypad's, the key of the 83-key keyboard.
  decoder.SetKeypadReportedApart(false);
  ExpectDecodes(decoder, Case{Chars(U"\x1b[3;7~"), pc::CombinationKey(kCtrlAlt, 83)});
  ExpectDecodes(decoder, Case{CodeOf("kIC7"), pc::CombinationKey(kCtrlAlt, 82)});
  ExpectDecodes(decoder, Case{Chars(U"\x1b[5~"), pc::ExtendedKey(73)});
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
