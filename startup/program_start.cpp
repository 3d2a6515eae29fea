#include "startup/program_start.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "kit/hot_keys.h"
#include "kit/input.h"
#include "kit/window.h"
#include "platform/failure.h"
#include "startup/setup_dialogue.h"
#include "startup/suite_menu.h"

using namespace kit::colour;

namespace startup {

int ProgramStart(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  kit.KeyEsc = "\x1b";
  kit.KeyBackspace = "\b";
  kit.KeyEnter = "\r";
  kit::ArmHotKeys(program.platform().keyboard.traps());

  // From here on every numbered failure and every hot key ends up in this loop, which
  // resumes the program at its fixed places.
  enum class Next { kPresenceTest, kFirstRunWindow, kSuiteMenu, kSaveAndExit };
  Next next = Next::kPresenceTest;
  for (;;) {
    try {
      switch (next) {
        case Next::kPresenceTest:
          settings::RemoveWriterLeftovers(program.platform().files);
          // A missing file is failure 53, which the trap turns into the first run.
          if (settings::SettingsPresent(program.platform().files)) {
            program.SettingsLoaded = true;
            next = Next::kSuiteMenu;
          } else {
            next = Next::kFirstRunWindow;
          }
          break;
        case Next::kFirstRunWindow:
          if (!FirstRunWindow(program)) return 0;
          SetupDialogue(program);
          next = Next::kSuiteMenu;
          break;
        case Next::kSuiteMenu: SuiteMenu(program);  // left only by a hot key, a failure or another program
        case Next::kSaveAndExit: return SaveAndExit(program);
      }
    } catch (const pc::TrappedKey& key) {
      next = key.action == pc::TrapAction::kShutdown ? Next::kSaveAndExit : Next::kSuiteMenu;
    } catch (const platform::Failure& failure) {
      const std::optional<ResumeAt> at = StartupErrorTrap(program, failure.number());
      if (!at) throw;
      next = *at == ResumeAt::kFirstRunWindow ? Next::kFirstRunWindow : Next::kSuiteMenu;
    } catch (const std::bad_alloc&) {
      // Out of memory is no failure the trap recovers from: it ends the program with
      // its number, as every other fatal failure does.
      StartupErrorTrap(program, pc::error::kOutOfMemory);
      throw platform::Failure(pc::error::kOutOfMemory);
    }
  }
}

std::optional<ResumeAt> StartupErrorTrap(StartupProgram& program, int number) {
  program.platform().files.CloseAll();
  if (number == pc::error::kFileNotFound) return ResumeAt::kFirstRunWindow;
  if (number == pc::error::kFileAlreadyExists) return ResumeAt::kSuiteMenu;
  return std::nullopt;
}

std::string NotWritableLine(const std::string& folder) {
  constexpr std::string_view kSays = " This folder is not writable: ";
  constexpr std::string_view kCut = "...";
  // The window's inside, less the words and the closing blank.
  constexpr std::size_t kRoom = static_cast<std::size_t>(kNotWritableRight - kNotWritableLeft - 1) - kSays.size() - 1;
  std::string shown = folder;
  if (shown.size() > kRoom) shown = std::string(kCut) + shown.substr(shown.size() - (kRoom - kCut.size()));
  return std::string(kSays) + shown + " ";
}

namespace {

// Whether the settings could be written here; when not, a window says so under the
// first-run window, before a single question is asked.
bool ShowWhetherWritable(StartupProgram& program) {
  auto& files = program.platform().files;
  try {
    settings::CheckSettingsWritable(files);
    return true;
  } catch (const platform::Failure&) {
    kit::Kit& kit = program.kit;
    kit::DrawWindow(kit,
                    {.top = kNotWritableRow - 1,
                     .left = kNotWritableLeft,
                     .bottom = kNotWritableRow + 1,
                     .right = kNotWritableRight},
                    {kYellow, kRed}, kBlack, "");
    kit::PutText(kit, {.row = kNotWritableRow, .left = kNotWritableLeft + 1, .right = kNotWritableRight},
                 {kWhite, kRed}, NotWritableLine(files.FolderPath()));
    return false;
  }
}

}  // namespace

bool FirstRunWindow(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  kit::SetColours(kit, kBlack, kBlack);
  kit::ClearScreen(kit);
  kit::DrawWindow(kit, {.top = 12, .left = 26, .bottom = 14, .right = 53}, {kBlack, kLightGrey}, kBlack, "");
  kit::PutText(kit, {.row = 13, .left = 27, .right = 53}, {kWhite, kBlack}, " Press <C> to continue! ");
  kit.ClockHidden = true;
  // C tries again: the rights may have been given meanwhile.
  bool writable = ShowWhetherWritable(program);
  for (;;) {
    kit::WaitKey(kit);
    if (kit.LastKey == kit.KeyEsc || kit.LastKey == "Q") return false;
    if (kit.LastKey == "C" && (writable || (writable = ShowWhetherWritable(program)))) return true;
  }
}

void StoreSettings(StartupProgram& program) {
  auto& files = program.platform().files;
  files.CloseAll();
  if (program.SettingsLoaded) return;
  settings::WriteSettingsFile(files, program.Settings);
}

void WriteSettings(StartupProgram& program) {
  StoreSettings(program);
  if (!program.SettingsLoaded) kit::ClearScreen(program.kit);
}

int SaveAndExit(StartupProgram& program) {
  WriteSettings(program);
  program.platform().keyboard.Present();
  return 0;
}

}  // namespace startup
