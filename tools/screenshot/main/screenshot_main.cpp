// teewise_screenshot: pictures of the screens of MODC and MODS as SVG files, made by
// running the program headless from a key script.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sample_club/script_end_screen.h"
#include "tools/screenshot/picture_table.h"
#include "tools/screenshot/svg_screen.h"

namespace {

constexpr const char* kUsage =
    "Usage: teewise_screenshot [--courses] [--settings] MODC|MODS SCRIPT OUT.svg\n"
    "       teewise_screenshot --table TABLE FOLDER\n"
    "Runs the program headless in an empty temporary club folder (with --courses the\n"
    "sample course file, with --settings the sample settings file), types the key\n"
    "script and writes the screen as it stands when the program waits for a key after\n"
    "the script's last as an SVG picture. With --table, makes every picture of the\n"
    "table (one a line: name, program, seeds, script) as FOLDER/name.svg.\n";

// Binary mode keeps the bytes as they are in the file, with no line end translation.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is closed before it is checked, so that a failure while flushing the last buffered
// bytes is noticed too.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

void MakePicture(const screenshot::Picture& picture, const std::string& path) {
  try {
    // The argument is computed before WriteFile opens the path, so a failed run leaves an existing
    // picture untouched.
    WriteFile(path,
              screenshot::ScreenToSvg(sample_club::ScreenAtScriptEnd(picture.program, picture.seeds, picture.script)));
  } catch (const std::runtime_error& wrong) {
    // The path is put in front so that a failure in a long table shows which picture it belongs
    // to.
    throw std::runtime_error(path + ": " + wrong.what());
  }
}

int Run(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && arguments[0] == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (arguments.size() == 3 && arguments[0] == "--table") {
    // The whole table is parsed before the first picture is made, so a bad line stops the command
    // with nothing written. A picture that fails later ends the loop, but those made before it
    // stay.
    for (const auto& picture : screenshot::ParsePictureTable(ReadFile(arguments[1]))) {
      const std::string path = arguments[2] + "/" + picture.name + ".svg";
      MakePicture(picture, path);
      std::printf("%s\n", path.c_str());
    }
    return 0;
  }
  screenshot::Picture picture;
  std::vector<std::string> rest;
  // The two flags may stand anywhere, even after the script. Anything else counts as positional,
  // so a mistyped flag beside the three expected arguments makes four and brings up the usage
  // text.
  for (const auto& argument : arguments) {
    if (argument == "--courses") {
      picture.seeds.courses = true;
    } else if (argument == "--settings") {
      picture.seeds.settings = true;
    } else {
      rest.push_back(argument);
    }
  }
  if (rest.size() != 3) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  // An unknown program name throws here, before a folder is made or a program is run.
  picture.program = screenshot::ProgramNamed(rest[0]);
  picture.script = rest[1];
  MakePicture(picture, rest[2]);
  return 0;
}

}  // namespace

// Exceptions from all the steps end here as one line on stderr and exit code 1, the same code as
// for wrong usage.
int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& wrong) {
    std::fprintf(stderr, "teewise_screenshot: %s\n", wrong.what());
    return 1;
  }
}
