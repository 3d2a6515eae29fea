#pragma once
// Everything a program of the suite gets from the machine it runs on. `main` builds it
// from the terminal and the real services; a test builds it from the headless doubles.

#include "pc/keyboard.h"
#include "pc/music.h"
#include "pc/screen.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/key_source.h"
#include "platform/launcher.h"
#include "platform/printer.h"

namespace platform {

struct Services {
  Clock& clock;
  Display& display;
  KeySource& keys;
  pc::ToneSink& tones;
  PrinterPort& printer;
  FileSystem& files;
  Launcher& launcher;
};

class Platform {
 public:
  explicit Platform(const Services& services)
      : clock(services.clock),
        display(services.display),
        printer(services.printer),
        files(services.files),
        launcher(services.launcher),
        keyboard(services.keys, services.clock, services.display, screen),
        music(services.clock, services.tones) {}
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  pc::TextScreen screen;
  Clock& clock;
  Display& display;
  PrinterPort& printer;
  FileSystem& files;
  Launcher& launcher;
  pc::Keyboard keyboard;
  pc::MusicPlayer music;
};

}  // namespace platform
