#pragma once
// Runs of the whole course program for the tests of its operations: each run is a
// fresh program over the test's folder, and the screen is photographed as every pause
// begins, so that a test also sees what stays up for one second only (the note after a
// mark, the answer written after a question).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/program_start.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/headless_run.h"
#include "platform/headless/screen_text.h"
#include "tests/course/course_fixture.h"
#include "tests/support/headless_runs.h"

namespace course_test {

struct OperationSession {
  explicit OperationSession(const std::string& folder) : machine(folder), program(machine.platform) {
    machine.hooks.at_pause = [this](const pc::TextScreen& screen) { shots.push_back(screen); };
  }

  // Runs the program on the key script; true when it stopped because the script was
  // used up (the program waits for a key), false when it ended by itself.
  bool Run(const std::string& script) {
    const auto end = platform::headless::RunHeadless(machine, script, [this] { return course::ProgramStart(program); });
    test_support::ExpectEndedAmong(end, {platform::headless::Ending::kScriptEnded, platform::headless::Ending::kExit});
    return end.how == platform::headless::Ending::kScriptEnded;
  }

  platform::headless::HeadlessMachine machine;
  course::CourseProgram program;
  std::vector<pc::TextScreen> shots;  // the screen at the start of each pause
};

class OperationTest : public CourseTest {
 protected:
  void SetUp() override { WriteSettings(); }

  // A new program over the folder; the one before lets go of the folder first.
  OperationSession& Fresh() {
    session.reset();
    session = std::make_unique<OperationSession>(folder.path());
    return *session;
  }
  // A new program run on `script` up to the key wait after its last key.
  OperationSession& RunFresh(const std::string& script) {
    OperationSession& run = Fresh();
    EXPECT_TRUE(run.Run(script)) << "the program ended before the script was used up: " << script;
    return run;
  }

  const pc::TextScreen& Screen() const { return session->machine.platform.screen; }
  std::string Text(int row, int column, int length) const {
    return platform::headless::TextAt(Screen(), row, column, length);
  }
  std::string Row(int row) const { return platform::headless::RowText(Screen(), row); }
  const pc::Cell& CellAt(int row, int column) const { return Screen().At(row, column); }
  const std::vector<pc::TextScreen>& Shots() const { return session->shots; }

  std::unique_ptr<OperationSession> session;
};

// A cell's character and colours, for comparing in one expectation.
inline std::string Look(const pc::Cell& cell) {
  return "'" + std::string(1, static_cast<char>(cell.character)) + "' " + std::to_string(cell.foreground) + " on " +
         std::to_string(cell.background);
}
inline std::string Look(char character, int foreground, int background) {
  return Look(pc::Cell{static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(foreground),
                       static_cast<std::uint8_t>(background)});
}

}  // namespace course_test
