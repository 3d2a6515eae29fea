#include "platform/machine_words.h"

namespace platform {

const MachineWords& WordsOfThisMachine() {
  // The manuals come as MODD.TXT beside the programs; a stick is a drive of its own.
  static const MachineWords words{"E:\\", ".TXT"};
  return words;
}

}  // namespace platform
