#include "pc/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/failure.h"

namespace pc {

namespace {

// What a string may change on its way; each string starts from these values again.
struct Settings {
  int tempo = 120;  // quarter notes a minute
  int length = 4;   // 1 = a whole note, 4 = a quarter
  int octave = 4;
  double sounding = 7.0 / 8.0;  // part of a note that sounds (articulation)
  bool background = false;
};

[[noreturn]] void Malformed(std::string_view text) {
  throw platform::Failure(pc::error::kIllegalFunctionCall, "music string \"" + std::string(text) + "\"");
}

// Walks a music string; blanks are skipped wherever they stand between commands,
// letters are read upper-cased.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return at_ >= text_.size();
  }
  char Peek() {
    SkipBlanks();
    if (at_ >= text_.size()) return '\0';
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_])));
  }
  char Next() {
    const char c = Peek();
    if (c != '\0') ++at_;
    return c;
  }
  // A decimal number, when one follows. Large numbers are only kept large enough to
  // fail every range check, so that no digit string can overflow.
  std::optional<int> Number() {
    SkipBlanks();
    if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) return std::nullopt;
    int value = 0;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = std::min(value * 10 + (text_[at_] - '0'), 100000);
      ++at_;
    }
    return value;
  }
  // A number that must follow and lie within [low, high].
  int NumberIn(int low, int high) {
    const std::optional<int> value = Number();
    if (!value || *value < low || *value > high) Malformed(text_);
    return *value;
  }
  // Dots after a note or pause: each makes it half as long again.
  double Dots() {
    double factor = 1.0;
    while (Peek() == '.') {
      ++at_;
      factor *= 1.5;
    }
    return factor;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  std::string_view text_;
  std::size_t at_ = 0;
};

// Semitones of the notes above the C that starts their octave.
int NoteSemitone(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -100;
  }
}

// Frequency of the note `semitone` steps above the C of octave 0; the A of octave n
// sounds at 110 * 2^n Hz.
double Frequency(int semitone) { return 110.0 * std::pow(2.0, (semitone - 9) / 12.0); }

// A note longer than this cannot be meant; refusing it keeps a run of dots from
// overflowing the queue's times.
constexpr double kLongestNote = 3600000.0;

// Milliseconds of a note of `length` (4 = a quarter) at `tempo`, before rounding.
double ExactDuration(int tempo, int length, double dots, std::string_view text) {
  const double exact = 240000.0 / (tempo * length) * dots;
  if (exact > kLongestNote) Malformed(text);
  return exact;
}

Tone Sounded(int semitone, double exact, const Settings& settings) {
  return Tone{Frequency(semitone), std::llround(exact), std::llround(exact * settings.sounding)};
}

Tone Rest(double exact) { return Tone{0, std::llround(exact), 0}; }

}  // namespace

Music ParseMusic(std::string_view text) {
  Settings settings;
  Music music;
  Reader reader(text);
  while (!reader.AtEnd()) {
    const char command = reader.Next();
    switch (command) {
      case 'T': settings.tempo = reader.NumberIn(32, 255); break;
      case 'L': settings.length = reader.NumberIn(1, 64); break;
      case 'O': settings.octave = reader.NumberIn(0, 6); break;
      case '<': settings.octave = std::max(settings.octave - 1, 0); break;
      case '>': settings.octave = std::min(settings.octave + 1, 6); break;
      case 'M':
        switch (reader.Next()) {
          case 'B': settings.background = true; break;
          case 'F': settings.background = false; break;
          case 'N': settings.sounding = 7.0 / 8.0; break;
          case 'L': settings.sounding = 1.0; break;
          case 'S': settings.sounding = 3.0 / 4.0; break;
          default: Malformed(text);
        }
        break;
      case 'N': {
        const int number = reader.NumberIn(0, 84);
        const double exact = ExactDuration(settings.tempo, settings.length, reader.Dots(), text);
        music.tones.push_back(number == 0 ? Rest(exact) : Sounded(number - 1, exact, settings));
        break;
      }
      case 'P': {
        const int length = reader.NumberIn(1, 64);
        music.tones.push_back(Rest(ExactDuration(settings.tempo, length, reader.Dots(), text)));
        break;
      }
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G': {
        int semitone = settings.octave * 12 + NoteSemitone(command);
        const char accidental = reader.Peek();
        if (accidental == '#' || accidental == '+') {
          reader.Next();
          ++semitone;
        } else if (accidental == '-') {
          reader.Next();
          --semitone;
        }
        int length = settings.length;
        if (const std::optional<int> given = reader.Number()) {
          if (*given < 1 || *given > 64) Malformed(text);
          length = *given;
        }
        const double exact = ExactDuration(settings.tempo, length, reader.Dots(), text);
        music.tones.push_back(Sounded(semitone, exact, settings));
        break;
      }
      default: Malformed(text);
    }
  }
  music.background = settings.background;
  return music;
}

void MusicPlayer::Expire(platform::Millis now) {
  while (!ends_.empty() && ends_.front() <= now) ends_.pop_front();
}

void MusicPlayer::Play(std::string_view text) {
  const Music music = ParseMusic(text);
  sink_.Played(text, music);
  for (const Tone& tone : music.tones) {
    Expire(clock_.Now());
    while (ends_.size() >= kQueueEntries) {
      clock_.SleepUntil(ends_.front());
      Expire(clock_.Now());
    }
    const platform::Millis now = clock_.Now();
    const platform::Millis start = ends_.empty() ? now : std::max(now, ends_.back());
    ends_.push_back(start + tone.duration);
  }
  if (music.background || music.tones.empty()) return;
  // The last entry queued is this string's last note.
  const platform::Millis last_end = ends_.back();
  while (clock_.Now() < last_end) clock_.SleepUntil(last_end);
  Expire(clock_.Now());
}

platform::Millis MusicPlayer::RoomAt(std::size_t entries) {
  const platform::Millis now = clock_.Now();
  Expire(now);
  if (ends_.size() + entries <= kQueueEntries) return now;
  // More entries than the queue can ever hold fit best once it has drained.
  const std::size_t must_end = std::min(ends_.size() + entries - kQueueEntries, ends_.size());
  if (must_end == 0) return now;
  return ends_[must_end - 1];
}

std::size_t MusicPlayer::queued() {
  Expire(clock_.Now());
  return ends_.size();
}

}  // namespace pc
