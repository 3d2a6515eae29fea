#pragma once
// Runs of the whole course program for the tests of its operations: each run is a
// fresh program over the test's folder, and its keyboard photographs the screen at
// every pause, so that a test also sees what stays up for one second only (the note
// after a mark, the answer written after a question).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/program_start.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/screen_text.h"
#include "tests/course/course_fixture.h"

namespace course_test {

// Passes every key on from the script and copies the screen whenever a pause begins.
class PauseCamera : public platform::KeySource {
 public:
  explicit PauseCamera(platform::headless::ScriptedKeys& keys) : keys_(keys) {}
  void Watch(const platform::TextScreen& screen) { screen_ = &screen; }

  std::optional<platform::KeyEvent> Take() override { return keys_.Take(); }
  std::optional<platform::KeyEvent> TakeFirstOf(const std::function<bool(const platform::KeyEvent&)>& wanted) override {
    return keys_.TakeFirstOf(wanted);
  }
  bool WaitForKey(platform::Millis deadline) override { return keys_.WaitForKey(deadline); }
  bool WaitDuringPause(platform::Millis deadline) override {
    if (screen_ != nullptr) shots.push_back(*screen_);
    return keys_.WaitDuringPause(deadline);
  }
  int PendingStop() const override { return keys_.PendingStop(); }

  std::vector<platform::TextScreen> shots;  // the screen at the start of each pause

 private:
  platform::headless::ScriptedKeys& keys_;
  const platform::TextScreen* screen_ = nullptr;
};

struct OperationSession {
  explicit OperationSession(const std::string& folder)
      : machine(folder),
        camera(machine.keys),
        platform(platform::Services{machine.clock, machine.display, camera, machine.tones, machine.printer,
                                    machine.files, machine.launcher}),
        program(platform) {
    camera.Watch(platform.screen);
  }

  // Runs the program on the key script; true when it stopped because the script was
  // used up (the program waits for a key), false when it ended by itself.
  bool Run(const std::string& script) {
    machine.keys.Append(script);
    try {
      course::ProgramStart(program);
    } catch (const platform::headless::ScriptEnded&) {
      return true;
    }
    return false;
  }

  platform::headless::HeadlessMachine machine;
  PauseCamera camera;
  platform::Platform platform;
  course::CourseProgram program;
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

  const platform::TextScreen& Screen() const { return session->platform.screen; }
  std::string Text(int row, int column, int length) const {
    return platform::headless::TextAt(Screen(), row, column, length);
  }
  std::string Row(int row) const { return platform::headless::RowText(Screen(), row); }
  const platform::Cell& CellAt(int row, int column) const { return Screen().At(row, column); }
  const std::vector<platform::TextScreen>& Shots() const { return session->camera.shots; }

  std::unique_ptr<OperationSession> session;
};

// A cell's character and colours, for comparing in one expectation.
inline std::string Look(const platform::Cell& cell) {
  return "'" + std::string(1, static_cast<char>(cell.character)) + "' " + std::to_string(cell.foreground) + " on " +
         std::to_string(cell.background);
}
inline std::string Look(char character, int foreground, int background) {
  return Look(platform::Cell{static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(foreground),
                             static_cast<std::uint8_t>(background)});
}

}  // namespace course_test
