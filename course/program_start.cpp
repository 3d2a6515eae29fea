#include "course/program_start.h"

#include <algorithm>
#include <array>
#include <new>

#include "course/main_menu.h"
#include "course/stopped_work.h"
#include "kit/failure_report.h"
#include "kit/hot_keys.h"
#include "kit/window.h"
#include "platform/failure.h"

using namespace kit::colour;

namespace course {

namespace {

// The failures the error trap reports and recovers from; any other ends the program.
constexpr std::array kTrappedErrors = {
    pc::error::kOutOfMemory,       pc::error::kDeviceTimeout,       pc::error::kDeviceFault,
    pc::error::kOutOfPaper,        pc::error::kBadFileNumber,       pc::error::kFileNotFound,
    pc::error::kBadFileMode,       pc::error::kFileAlreadyOpen,     pc::error::kDeviceIoError,
    pc::error::kFileAlreadyExists, pc::error::kBadRecordLength,     pc::error::kDiskFull,
    pc::error::kInputPastEnd,      pc::error::kBadRecordNumber,     pc::error::kBadFileName,
    pc::error::kDeviceUnavailable, pc::error::kPermissionDenied,    pc::error::kDiskNotReady,
    pc::error::kDiskMediaError,    pc::error::kPathFileAccessError, pc::error::kPathNotFound,
};

// How long the shut-down screen waits for a key between two redraws.
constexpr platform::Millis kRedrawInterval = 1000;

}  // namespace

bool IsTrappedError(int number) {
  return std::find(kTrappedErrors.begin(), kTrappedErrors.end(), number) != kTrappedErrors.end();
}

int ProgramStart(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  kit.KeyEsc = "\x1b";
  kit.KeyBackspace = "\b";
  program.ExtendedKeyPrefix = std::string(1, '\0');
  kit.KeyEnter = "\r";
  program.WorkRatings.fill(0.0f);
  kit::ArmHotKeys(program.platform().keyboard.traps());

  // From here on every numbered failure and every hot key ends up in this loop, which
  // resumes the program at its fixed places.
  enum class Resume { kReadSettings, kMainMenu, kErrorTrap, kShutdown };
  Resume next = Resume::kReadSettings;
  int error_number = 0;
  for (;;) {
    try {
      switch (next) {
        case Resume::kReadSettings:
          SettleRestoreAtStart(program.platform().files);
          settings::RemoveWriterLeftovers(program.platform().files);
          program.Settings = settings::ReadSettings(program.platform().files);
          next = Resume::kMainMenu;
          EnterMainMenu(program);
          break;
        case Resume::kMainMenu: EnterMainMenu(program); break;
        case Resume::kErrorTrap:
          ErrorTrap(program, error_number);
          next = Resume::kMainMenu;
          break;
        case Resume::kShutdown: return EmergencyShutdown(program);
      }
    } catch (const pc::TrappedKey& key) {
      next = key.action == pc::TrapAction::kShutdown ? Resume::kShutdown : Resume::kMainMenu;
    } catch (const platform::Failure& failure) {
      if (!IsTrappedError(failure.number())) throw;
      error_number = failure.number();
      next = Resume::kErrorTrap;
    } catch (const std::bad_alloc&) {
      error_number = pc::error::kOutOfMemory;
      next = Resume::kErrorTrap;
    }
  }
}

void ErrorTrap(CourseProgram& program, int number) {
  program.CourseFile = 0;  // the report closes all files
  kit::ShowFailureReport(program.kit, number);
}

int EmergencyShutdown(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  auto& machine = program.platform();
  machine.files.CloseAll();
  program.CourseFile = 0;
  kit::SetColours(kit, kBlack, kBlack);
  kit::ClearScreen(kit);
  kit::DrawWindow(kit, {.top = 9, .left = 15, .bottom = 16, .right = 65}, {Blinking(kWhite), kRed}, kBlack,
                  " <<<  WARNING  >>> ");
  // After "Please TURN OFF Your Computer Now !" nothing may lead back to the menu: the
  // next key ends the program, whichever it is.
  machine.keyboard.traps().DisableAll();
  for (;;) {
    auto key = machine.keyboard.ReadKeyNoWait();
    kit::PutText(kit, {.row = 11, .left = 17, .right = 65}, {kLightGreen, kRed},
                 " All  Data  Has  Been  Written  To  Disk ! ");
    kit::PutText(kit, {.row = 12, .left = 17, .right = 65}, {kYellow, kRed}, " All  Files  Have  Been  CLOSED ! ");
    kit::PutText(kit, {.row = 13, .left = 17, .right = 65}, {kLightGreen, kRed},
                 " Please TURN OFF Your Computer Now ! ");
    if (key) break;
    machine.keyboard.WaitForKey(machine.clock.Now() + kRedrawInterval);
  }
  kit::SetColours(kit, kGreen, kBlack);
  kit::HideCursor(kit);
  machine.keyboard.Present();
  return 0;
}

}  // namespace course
