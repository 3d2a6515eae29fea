#pragma once
// The start-up program on a headless machine over a temporary folder, with the key
// script of a whole setup and helpers to read the screen and the settings file.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/headless/headless_run.h"
#include "platform/headless/screen_text.h"
#include "settings/settings.h"
#include "startup/program_start.h"
#include "startup/startup_program.h"
#include "tests/support/screen_cells.h"
#include "tests/support/temp_folder.h"

namespace startup_test {

// The keys typed at each step of the setup dialogue, Enter included. A step that
// should refuse an entry first gets the refused keys, then the accepted ones.
struct SetupKeys {
  std::string display = "{Enter}";
  std::string association = "{Enter}";
  std::string title = "{Enter}";
  std::string location = "{Enter}";
  std::string course_length = "{Enter}";
  std::string course_rating = "{Enter}";
  std::string printer = "G{Enter}";
  std::string printer_status = "{Enter}";
  std::string notice = "{Enter}";
  std::string access_key = "K{Enter}";
  std::string review = "Y";
};

// The keys of the ten steps and the review, in order.
std::string DialogueScript(const SetupKeys& keys = {});

// What a setup of Enter on every step with printer G and access key K stores.
settings::SystemSettings DefaultSettings();

using test_support::CellsAre;

// Keeps every screen the program showed the user (before each key wait and each
// pause), so that a test can see what stood on the screen only during a pause.
class ScreenRecorder {
 public:
  void Keep(const pc::TextScreen& screen);
  // Whether some screen shown held `text` at (row, column) in foreground on background.
  bool Showed(int row, int column, std::string_view text, int foreground, int background) const;

 private:
  std::vector<pc::Page> shown_;
};

// One run of the start-up program in a folder, keeping the screens it showed.
struct StartupSession {
  explicit StartupSession(const std::string& folder);

  // Runs the program on the key script until the script is used up, the program ends
  // (its exit code is returned) or another program is started.
  std::optional<int> Run(const std::string& script);
  // The same, for a run that may end any way at all.
  platform::headless::RunEnd RunToEnd(const std::string& script);

  // How often the error tune of a refused entry was played.
  int ErrorTunes() const;

  const pc::TextScreen& screen() const { return machine.platform.screen; }
  std::string Text(int row, int column, int length) const {
    return platform::headless::TextAt(machine.platform.screen, row, column, length);
  }
  bool ShowsSuiteMenu() const;
  bool ShowsFirstRunWindow() const;

  platform::headless::HeadlessMachine machine;
  ScreenRecorder shown;
  startup::StartupProgram program;
  bool ended_by_script = false;
  std::string started_program;
};

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() : run(folder.path()) {}

  std::optional<int> Run(const std::string& script) { return run.Run(script); }
  // The settings "ITEM.003" holds, decoded.
  settings::SystemSettings WrittenSettings() { return settings::ReadSettings(run.machine.real_files); }
  const pc::TextScreen& screen() const { return run.screen(); }
  std::string Text(int row, int column, int length) const { return run.Text(row, column, length); }

  test_support::TempFolder folder;
  StartupSession run;
};

}  // namespace startup_test
