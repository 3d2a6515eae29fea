#pragma once
// The table of the pictures in the documentation: one picture a line,
//
//   name  program  seeds  script
//
// `name` is the file name without ".svg"; `program` is MODC or MODS; `seeds` is "-"
// for an empty club folder, or "courses", "settings" or both joined by a comma; the
// script is the rest of the line (key script syntax of the headless keyboard; blanks
// inside it are typed, blanks at its ends are not). An empty script pictures the
// program's first wait for a key. Empty lines and lines starting with "#" are skipped.

#include <string>
#include <string_view>
#include <vector>

#include "tools/sample_club/script_end_screen.h"

namespace screenshot {

using sample_club::Program;
using sample_club::Seeds;

struct Picture {
  std::string name;
  Program program = Program::kCourse;
  Seeds seeds;
  std::string script;
};

// The pictures of the table. std::invalid_argument naming the line for a line that
// has no program, an unknown program or seed, or a name that is already taken.
std::vector<Picture> ParsePictureTable(std::string_view table);

// "MODC" or "MODS"; std::invalid_argument for any other name.
Program ProgramNamed(std::string_view name);
// "-", or seed names joined by commas; std::invalid_argument for an unknown one.
Seeds SeedsNamed(std::string_view names);

}  // namespace screenshot
