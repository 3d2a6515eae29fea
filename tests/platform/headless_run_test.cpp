// The headless run: how a program's end is told, what its hooks see, and where a stop
// after an injected failure falls.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/headless/headless_run.h"
#include "platform/headless/screen_text.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::headless::Describe;
using platform::headless::Ending;
using platform::headless::HeadlessMachine;
using platform::headless::RunHeadless;

// A stand-in for a program's start: what it does on the machine, and its exit code.
using Start = std::function<int(HeadlessMachine&)>;

platform::headless::RunEnd RunOn(HeadlessMachine& machine, const std::string& script, const Start& start) {
  return RunHeadless(machine, script, [&] { return start(machine); });
}

// Waits for a key and takes it, as a menu does.
void TakeKey(HeadlessMachine& machine) {
  machine.platform.keyboard.WaitForKey(machine.clock.Now() + 60000);
  machine.platform.keyboard.ReadKeyNoWait();
}

TEST(HeadlessRun, EachWayOfEndingIsTold) {
  struct Case {
    const char* name;
    std::string script;
    Start start;
    Ending how;
    std::string told;
  };
  const Case cases[] = {
      {"its own exit", "", [](HeadlessMachine&) { return 3; }, Ending::kExit, "exit 3"},
      {"the script used up", "xy",
       [](HeadlessMachine& m) -> int {
         for (;;) TakeKey(m);
       },
       Ending::kScriptEnded, "script ended"},
      {"a hand-over", "",
       [](HeadlessMachine& m) {
         m.launcher.Start("MODS");
         return 0;
       },
       Ending::kProgramStarted, "started MODS"},
      {"a failure", "", [](HeadlessMachine&) -> int { throw platform::Failure(pc::error::kDiskFull, "ITEM.002"); },
       Ending::kFailure, "failure 61 (" + std::string(platform::FailureMeaning(pc::error::kDiskFull)) + ")"},
      {"a signal acted on", "",
       [](HeadlessMachine& m) {
         m.keys.SendSignal(SIGTERM);
         m.platform.keyboard.ReadKeyNoWait();
         return 0;
       },
       Ending::kStopped, "stopped by signal " + std::to_string(SIGTERM)},
      {"the process ended", "",
       [](HeadlessMachine& m) {
         m.files.EndProcessAt(1);
         m.files.Exists("ITEM.002");
         return 0;
       },
       Ending::kProcessEnded, "process ended"},
  };
  for (const auto& c : cases) {
    test_support::TempFolder folder;
    HeadlessMachine machine(folder.path());
    const auto end = RunOn(machine, c.script, c.start);
    EXPECT_EQ(end.how, c.how) << c.name;
    EXPECT_EQ(Describe(end), c.told) << c.name;
    EXPECT_TRUE(machine.keys.script_done()) << c.name;
  }
}

TEST(HeadlessRun, AFailureKeepsItsNumberAndItsWords) {
  test_support::TempFolder folder;
  HeadlessMachine machine(folder.path());
  const platform::Failure failure(pc::error::kFileNotFound, "MODS");
  const auto end = RunOn(machine, "", [&](HeadlessMachine&) -> int { throw failure; });
  EXPECT_EQ(end.failure_number, pc::error::kFileNotFound);
  EXPECT_EQ(end.failure_text, failure.what());
}

TEST(HeadlessRun, WhatNoProgramEndsWithPassesOn) {
  test_support::TempFolder folder;
  HeadlessMachine machine(folder.path());
  EXPECT_THROW(RunOn(machine, "", [](HeadlessMachine&) -> int { throw std::logic_error("a fault of the caller"); }),
               std::logic_error);
}

// The screen as each pause begins, and nothing at key waits.
TEST(HeadlessRun, ThePauseHookSeesTheScreenAsEachPauseBegins) {
  test_support::TempFolder folder;
  HeadlessMachine machine(folder.path());
  std::vector<std::string> seen;
  machine.hooks.at_pause = [&](const pc::TextScreen& screen) {
    seen.push_back(platform::headless::TextAt(screen, 1, 1, 5));
  };
  const auto end = RunOn(machine, "k", [](HeadlessMachine& m) {
    m.platform.screen.Write("first");
    m.platform.keyboard.Pause(1000);
    m.platform.screen.SetPosition(1, 1);
    m.platform.screen.Write("again");
    TakeKey(m);
    m.platform.keyboard.Pause(1000);
    return 0;
  });
  EXPECT_EQ(Describe(end), "exit 0");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "again"}));
}

// A failure injected into a file operation stops the run at the next key wait, with
// the keys after it still untyped; without one the same run types them all.
TEST(HeadlessRun, AnInjectedFailureStopsTheRunAtTheNextKeyWait) {
  struct Case {
    bool fail;
    int keys_taken;
  };
  for (const Case& c : {Case{false, 3}, Case{true, 1}}) {
    test_support::TempFolder folder;
    HeadlessMachine machine(folder.path());
    if (c.fail) machine.FailOperation(1, pc::error::kDiskFull);
    int taken = 0;
    const auto end = RunOn(machine, "abc", [&](HeadlessMachine& m) -> int {
      TakeKey(m);
      ++taken;
      try {
        m.files.Exists("ITEM.002");
      } catch (const platform::Failure&) {
      }
      for (;;) {
        TakeKey(m);
        ++taken;
      }
    });
    EXPECT_EQ(Describe(end), "script ended") << c.fail;
    EXPECT_EQ(taken, c.keys_taken) << c.fail;
    EXPECT_EQ(machine.keys.script_done(), !c.fail) << c.fail;
  }
}

}  // namespace
