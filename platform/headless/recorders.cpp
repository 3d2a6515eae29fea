/*
 * Keeps what a program sends to each double in public fields, while other fields, set beforehand,
 * make the printer and launcher fail.
 */
#include "platform/headless/recorders.h"

#include "platform/failure.h"

namespace platform::headless {

void RecordingTones::Played(std::string_view text, const pc::Music& music) {
  strings.emplace_back(text);
  tones.insert(tones.end(), music.tones.begin(), music.tones.end());
}

void MemoryPrinter::Send(std::string_view data) {
  // Thrown before the append, so a failed send adds no bytes.
  if (fail_with) throw Failure(*fail_with);
  bytes.append(data);
}

void MemoryPrinter::EndDocument(std::string_view name) {
  if (end_fails_with) throw Failure(*end_fails_with);
  // Ends count from the start of `bytes`: documents of 100 and 50 bytes end at 100 and 150.
  documents.push_back({std::string(name), bytes.size()});
}

void RecordingLauncher::Start(const std::string& program) {
  started.push_back(program);
  if (missing.count(program)) throw Failure(pc::error::kFileNotFound, program);
  throw ProgramStarted{program};
}

void CountingDisplay::Present(const pc::TextScreen& screen) {
  ++presents;
  if (on_present) on_present(screen);
}

}  // namespace platform::headless
