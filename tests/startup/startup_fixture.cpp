/*
 * Runs the start-up program headlessly on a key script and lets tests ask what it showed. A
 * session's constructor connects the display to the recorder, so screens are collected while
 * RunToEnd plays the script. Run goes through RunToEnd and notes the outcome in ended_by_script
 * and started_program, so those are read after it.
 */
#include "tests/startup/startup_fixture.h"

#include <algorithm>

#include "platform/headless/headless_run.h"
#include "tests/support/headless_runs.h"
#include "tools/sample_club/club_settings.h"

namespace startup_test {

std::string DialogueScript(const SetupKeys& keys) {
  return keys.display + keys.association + keys.title + keys.location + keys.course_length + keys.course_rating +
         keys.printer + keys.printer_status + keys.notice + keys.access_key + keys.review;
}

settings::SystemSettings DefaultSettings() { return sample_club::DefaultClubSettings(); }

// Only a repeat of the latest page is dropped; a screen that comes back later is stored again.
void ScreenRecorder::Keep(const pc::TextScreen& screen) {
  if (shown_.empty() || shown_.back() != screen.page(0)) shown_.push_back(screen.page(0));
}

bool ScreenRecorder::Showed(int row, int column, std::string_view text, int foreground, int background) const {
  for (const pc::Page& page : shown_) {
    bool all = true;
    for (std::size_t i = 0; all && i < text.size(); ++i) {
      // Row and column count from 1: with 80 columns, row 10, column 19 starts at 9 * 80 + 18 =
      // 738.
      const auto at = static_cast<std::size_t>((row - 1) * pc::kScreenColumns + column - 1) + i;
      const pc::Cell wanted{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(foreground),
                            static_cast<std::uint8_t>(background)};
      // The bound is tested first, so text running past the page's end is a mismatch, not a read
      // outside it.
      all = at < page.size() && page[at] == wanted;
    }
    if (all) return true;
  }
  return false;
}

StartupSession::StartupSession(const std::string& folder) : machine(folder), program(machine.platform) {
  // The callback holds this, so the session must stay at its address while the display can
  // present.
  machine.display.on_present = [this](const pc::TextScreen& screen) { shown.Keep(screen); };
}

std::optional<int> StartupSession::Run(const std::string& script) {
  return test_support::NoteEnd(RunToEnd(script), ended_by_script, started_program);
}

platform::headless::RunEnd StartupSession::RunToEnd(const std::string& script) {
  return platform::headless::RunHeadless(machine, script, [this] { return startup::ProgramStart(program); });
}

int StartupSession::ErrorTunes() const {
  const auto& played = machine.tones.strings;
  return static_cast<int>(std::count(played.begin(), played.end(), std::string("L40 o4 ABAB")));
}

bool StartupSession::ShowsSuiteMenu() const {
  return Text(2, 32, 17) == "M A I N   M E N U" && Text(10, 13, 17) == " Start-up Module ";
}

bool StartupSession::ShowsFirstRunWindow() const { return Text(13, 28, 24) == " Press <C> to continue! "; }

}  // namespace startup_test
