#pragma once
// The words of the help of a command-line program that differ between the machines: a
// folder on a USB stick for its examples, and how the manual of a program is named.

#include <string>

namespace platform {

struct MachineWords {
  std::string stick;          // "/media/usb", "E:\"
  std::string manual_suffix;  // after the program's name: "(1)", ".TXT"
};

const MachineWords& WordsOfThisMachine();

}  // namespace platform
