/*
 * Checks how a music string is parsed into timed tones and how a player spends clock time on them.
 * The parser tests call ParseMusic alone and compare durations, audible parts, pitches, the
 * background flag and refusals. The player tests share a fixture where a virtual clock starts at 0
 * and a recording sink keeps the strings and tones it was given, so a wait shows as an exact clock
 * value. The expected times add up durations already rounded to whole milliseconds, laid end to
 * end in a queue of 32 entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/music.h"
#include "platform/failure.h"
#include "platform/headless/recorders.h"
#include "platform/headless/virtual_clock.h"
#include "tests/support/failure_number.h"

namespace {

using pc::MusicPlayer;
using pc::ParseMusic;
using platform::Millis;
using test_support::FailureNumberOf;

// Fourteen notes of 16 ms, 224 ms in all, played in the background. The queue tests count on both
// numbers, so a change here shifts their expected values.
constexpr const char* kErrorTune = "MB T240L64o3ABCDEFGo2ABCDEFG";
constexpr const char* kRefusalBeep = "MB L40 o4 ABAB";

// One string with the values expected for its tones, in order. A duration is the whole slot until
// the next tone starts; a sounding is the audible part of that slot, 0 for a rest.
struct TimingCase {
  const char* text;
  std::vector<Millis> durations;
  std::vector<Millis> soundings;
};

class MusicTimingTest : public testing::TestWithParam<TimingCase> {};

TEST_P(MusicTimingTest, NotesAndRestsLastAsTheirLengthTempoDotsAndArticulationSay) {
  const TimingCase& c = GetParam();
  const pc::Music music = ParseMusic(c.text);
  std::vector<Millis> durations;
  std::vector<Millis> soundings;
  for (const pc::Tone& tone : music.tones) {
    durations.push_back(tone.duration);
    soundings.push_back(tone.sounding);
  }
  EXPECT_EQ(durations, c.durations);
  EXPECT_EQ(soundings, c.soundings);
}

// The count comes first, then the value; braces in place of the parentheses would make a vector of
// two elements. At T240 a quarter note is 250 ms and a whole note 1000 ms, so a sixty-fourth is
// 15.625 ms, rounded to 16.
const std::vector<Millis> kFourteen(14, 16);
const std::vector<Millis> kFourteenSounding(14, 14);  // 7/8 of 15.625 ms

// The lone "A" pins the default tempo and length. At T120 a whole note is 2000 ms, so L40 gives 50
// ms, of which 7/8 is 43.75, rounded to 44. MS sounds for 3/4 of the slot and ML for all of it. A
// dot multiplies the length by 1.5, so two dots give 2.25 times. In "A8.." the sounding 492 is 7/8
// of the exact 562.5; taken from the rounded 563 it would come out as 493.
INSTANTIATE_TEST_SUITE_P(
    Strings, MusicTimingTest,
    testing::Values(TimingCase{"L40 o4 ABAB", {50, 50, 50, 50}, {44, 44, 44, 44}},
                    TimingCase{kRefusalBeep, {50, 50, 50, 50}, {44, 44, 44, 44}},
                    TimingCase{"T240L64o3ABCDEFGo2ABCDEFG", kFourteen, kFourteenSounding}, TimingCase{"", {}, {}},
                    TimingCase{"A", {500}, {438}},  // T120 L4 MN: 7/8 of 500
                    TimingCase{"T60 L2 C", {2000}, {1750}}, TimingCase{"T32 L1 C", {7500}, {6563}},
                    TimingCase{"T255 L64 C", {15}, {13}},  // 14.71 ms, 12.87 sounding
                    TimingCase{"A8 A16 A64 A1", {250, 125, 31, 2000}, {219, 109, 27, 1750}},
                    TimingCase{
                        "L8 A A4 A 2", {250, 500, 1000}, {219, 438, 875}},  // a note's own length is for it alone
                    TimingCase{"A. A.. L8 A.", {750, 1125, 375}, {656, 984, 328}},
                    TimingCase{"A8..", {563}, {492}},  // 562.5 ms
                    TimingCase{"ML A MS A MN A", {500, 500, 500}, {500, 375, 438}},
                    TimingCase{"P4 P8. L16 P2", {500, 375, 1000}, {0, 0, 0}},
                    TimingCase{"N0 L16 N0. N34", {500, 188, 125}, {0, 0, 109}},
                    TimingCase{" l 40 o 4 a b a b ", {50, 50, 50, 50}, {44, 44, 44, 44}},
                    TimingCase{"t240 l64 c ms d ml e", {16, 16, 16}, {14, 12, 16}}, TimingCase{"MB", {}, {}}));

struct PitchCase {
  const char* text;
  double hertz;
};

class MusicPitchTest : public testing::TestWithParam<PitchCase> {};

TEST_P(MusicPitchTest, NotesSoundInEqualTemperamentFromTheAOfEachOctave) {
  const PitchCase& c = GetParam();
  const pc::Music music = ParseMusic(c.text);
  // back() on an empty vector is undefined, so the test has to stop here when nothing was parsed.
  ASSERT_FALSE(music.tones.empty());
  // The last tone is the one compared, so a case may lead up to it with other notes, as "O2 A O5 B
  // O2 A" does to show that returning to an octave restores the pitch.
  EXPECT_NEAR(music.tones.back().frequency, c.hertz, 0.01);
}

// A bare "A" at 1760 Hz shows that the default octave is 4. N counts semitones from 1, the C of
// octave 0: N34 lies 33 above it, which is two octaves and nine semitones, the A of octave 2. The
// < and > steps stop at octaves 0 and 6 instead of failing, unlike an explicit O7.
INSTANTIATE_TEST_SUITE_P(Strings, MusicPitchTest,
                         testing::Values(PitchCase{"O2 A", 440.0}, PitchCase{"o2a", 440.0}, PitchCase{"A", 1760.0},
                                         PitchCase{"O0 A", 110.0}, PitchCase{"O6 A", 7040.0}, PitchCase{"O2 C", 261.63},
                                         PitchCase{"O2 E", 329.63}, PitchCase{"O4 C", 1046.50},
                                         PitchCase{"O2 A#", 466.16}, PitchCase{"O2 A+", 466.16},
                                         PitchCase{"O2 B-", 466.16}, PitchCase{"O2 B", 493.88},
                                         PitchCase{"O2 C-", 246.94},  // the B below, in octave 1
                                         PitchCase{"O2 B#", 523.25},  // the C above, in octave 3
                                         PitchCase{"O2 F#8.", 369.99}, PitchCase{"N1", 65.41}, PitchCase{"N34", 440.0},
                                         PitchCase{"N84", 7902.13}, PitchCase{"O3 < A", 440.0},
                                         PitchCase{"O1 > A", 440.0}, PitchCase{"O0 << A", 110.0},
                                         PitchCase{"O6 >> A", 7040.0}, PitchCase{"O2 A O5 B O2 A", 440.0}));

TEST(MusicParseTest, RestsAreSilent) {
  for (const char* text : {"P4", "N0", "L8 P16."}) {
    const pc::Music music = ParseMusic(text);
    ASSERT_EQ(music.tones.size(), 1U) << text;
    EXPECT_EQ(music.tones[0].frequency, 0.0) << text;
    EXPECT_EQ(music.tones[0].sounding, 0) << text;
  }
}

TEST(MusicParseTest, TheLastOfMbAndMfDecidesBackground) {
  struct Case {
    const char* text;
    bool background;
  };
  // "M B" has a space inside the command and still counts as MB.
  for (const Case& c : {Case{"A", false}, Case{"MB A", true}, Case{"mb a", true}, Case{"MB A MF", false},
                        Case{"MF MB", true}, Case{"M B", true}}) {
    EXPECT_EQ(ParseMusic(c.text).background, c.background) << c.text;
  }
}

// Many cases sit just outside a limit: T31 and T256 around 32 to 255, L0 and L65 around 1 to 64,
// O7 past 6, N85 past 84. Dots are accepted after a note or a rest but not after L. The
// twenty-digit tempo must be refused, not wrapped into range.
TEST(MusicParseTest, MalformedStringsAreIllegalFunctionCalls) {
  for (const char* text : {"X",  "H",   "T",   "T31", "T256", "L",   "L0",  "L65", "O",
                           "O7", "N",   "N85", "P",   "P0",   "P65", "A0",  "A65", "M",
                           "MX", "MBX", "8",   "#",   ".",    "A#-", "A##", "L4.", "T99999999999999999999",
                           "<5"}) {
    EXPECT_EQ(FailureNumberOf([&] { ParseMusic(text); }), pc::error::kIllegalFunctionCall) << text;
  }
  // Dots without end would make a note no clock can time.
  EXPECT_EQ(FailureNumberOf([] { ParseMusic("A" + std::string(200, '.')); }), pc::error::kIllegalFunctionCall);
  EXPECT_EQ(ParseMusic("T32 L1 C.......").tones.at(0).duration, 128145);  // 7500 ms x 1.5^7
}

class MusicPlayerTest : public testing::Test {
 protected:
  // Members are built in the order they are declared, so the clock and the sink must stand before
  // the player that is constructed from them.
  platform::headless::VirtualClock clock;
  platform::headless::RecordingTones sink;
  MusicPlayer player{clock, sink};
};

// The first string changes tempo, length, octave and articulation, and none of it may reach the
// second. Its single note lasts 4000 ms.
TEST_F(MusicPlayerTest, EveryStringStartsFromTheDefaults) {
  player.Play("MB T60 L1 O0 ML A");
  player.Play("MB A");
  ASSERT_EQ(sink.tones.size(), 2U);
  EXPECT_EQ(sink.tones[1].duration, 500);
  EXPECT_EQ(sink.tones[1].sounding, 438);
  EXPECT_NEAR(sink.tones[1].frequency, 1760.0, 0.01);
  // Without MB of its own, a string plays in the foreground.
  player.Play("A");
  // Both background notes are still queued when the foreground note is added behind them, so the
  // wait covers all three.
  EXPECT_EQ(clock.Now(), 4000 + 500 + 500);
}

// The sink gets the text as written, the empty string included. That one returns at time 0 even
// though the 200 ms of the beep are still queued.
TEST_F(MusicPlayerTest, TheSinkHearsEachStringOnceWithItsNotes) {
  player.Play(kRefusalBeep);
  player.Play("");
  ASSERT_EQ(sink.strings, (std::vector<std::string>{kRefusalBeep, ""}));
  ASSERT_EQ(sink.tones.size(), 4U);
  EXPECT_NEAR(sink.tones[0].frequency, 1760.0, 0.01);
  EXPECT_NEAR(sink.tones[1].frequency, 1975.53, 0.01);
  EXPECT_EQ(clock.Now(), 0);  // an empty string in the foreground has nothing to wait for
}

// The bad letter comes after two good notes, so a player that parsed while playing would already
// have queued them.
TEST_F(MusicPlayerTest, AMalformedStringIsRefusedBeforeAnythingPlays) {
  EXPECT_EQ(FailureNumberOf([&] { player.Play("MB ABQ"); }), pc::error::kIllegalFunctionCall);
  EXPECT_TRUE(sink.strings.empty());
  EXPECT_EQ(player.queued(), 0U);
  EXPECT_EQ(clock.Now(), 0);
}

TEST_F(MusicPlayerTest, BackgroundPlayReturnsAtOnceUntilTheQueueIsFull) {
  player.Play(kErrorTune);
  EXPECT_EQ(clock.Now(), 0);
  EXPECT_EQ(player.queued(), 14U);
  player.Play(kErrorTune);
  EXPECT_EQ(clock.Now(), 0);
  EXPECT_EQ(player.queued(), 28U);
  // RoomAt takes a number of entries and answers with a clock time. With 28 of 32 entries in use,
  // four fit now; fourteen need ten more to end, which is at 160 ms.
  EXPECT_EQ(player.RoomAt(4), 0);
  EXPECT_EQ(player.RoomAt(14), 10 * 16);  // the tenth note ends
  EXPECT_EQ(player.RoomAt(40), 28 * 16);  // more than the queue holds: once it has drained

  // The third tune finds room for four notes; each further note waits for the oldest
  // entry to end: ten notes of 16 ms.
  player.Play(kErrorTune);
  EXPECT_EQ(clock.Now(), 10 * 16);
  EXPECT_EQ(player.queued(), MusicPlayer::kQueueEntries);
  EXPECT_EQ(player.RoomAt(1), 11 * 16);
  // The result counts from the clock's start, not from now: all 42 notes end at 672 ms, although
  // the clock already stands at 160.
  EXPECT_EQ(player.RoomAt(32), 42 * 16);  // the notes follow one another without a gap
  EXPECT_EQ(sink.strings.size(), 3U);
}

TEST_F(MusicPlayerTest, EntriesEndAsTimePasses) {
  player.Play(kErrorTune);
  clock.Advance(100);
  EXPECT_EQ(player.queued(), 8U);  // six notes ended by 96 ms
  clock.Advance(1000);
  EXPECT_EQ(player.queued(), 0U);
  // A note played into an empty queue starts now, not where the last one ended.
  player.Play("MB A P8");
  EXPECT_EQ(player.queued(), 2U);
  // The clock stands at 1100 when the note starts, and the rest takes up a queue entry and 250 ms
  // like a note.
  EXPECT_EQ(player.RoomAt(32), 1100 + 500 + 250);
}

TEST_F(MusicPlayerTest, ForegroundPlayReturnsWhenItsLastNoteHasEnded) {
  player.Play("L40 o4 ABAB");
  EXPECT_EQ(clock.Now(), 200);
  EXPECT_EQ(player.queued(), 0U);
  // Behind background notes, a foreground string waits for them and for its own.
  player.Play(kErrorTune);
  player.Play("MF A P4");
  // The second string starts when the fourteen notes end, at 424 ms, and its closing rest is
  // waited for too, giving 1424.
  EXPECT_EQ(clock.Now(), 200 + 14 * 16 + 500 + 500);
  EXPECT_EQ(player.queued(), 0U);
}

// Forty notes exceed the 32 entries, so the player has to wait for room part way through, without
// losing a note or adding time.
TEST_F(MusicPlayerTest, ALongForegroundStringWaitsForRoomAsItGoes) {
  std::string forty = "T240 L64";
  for (int i = 0; i < 40; ++i) forty += "C";
  player.Play(forty);
  EXPECT_EQ(clock.Now(), 40 * 16);
  EXPECT_EQ(sink.tones.size(), 40U);
}

}  // namespace
