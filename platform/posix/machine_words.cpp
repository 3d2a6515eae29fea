/*
 * Supplies this platform's fixed words from one object, built on first use.
 */
#include "platform/machine_words.h"

namespace platform {

const MachineWords& WordsOfThisMachine() {
  static const MachineWords words{"/media/usb", "(1)"};
  return words;
}

}  // namespace platform
