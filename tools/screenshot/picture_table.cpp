/*
 * Turns the text of a picture table into Picture records, and the names of programs and seeds into
 * their values. The parser cuts one line at a time off the front of a view, then takes three words
 * off that line and keeps what remains as the script. The helpers work on views into the caller's
 * text without copying, and the results are copied into strings before they are returned. The
 * first bad line ends the parse with an exception, so the caller gets all the pictures or none.
 */
#include "tools/screenshot/picture_table.h"

#include <set>
#include <stdexcept>

namespace screenshot {
namespace {

// The carriage return is here so that lines ending in CR LF parse like those ending in LF.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  // Text of blanks alone has no first character to cut from, and substr would throw at npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The next blank-separated word of `text`, which moves past it.
std::string_view NextWord(std::string_view& text) {
  // Leading blanks go first, otherwise the word would come out empty. With no words left the
  // result is empty, which is how the parser notices a missing field.
  text = Trimmed(text);
  const auto end = text.find_first_of(kBlanks);
  const std::string_view word = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  return word;
}

}  // namespace

Program ProgramNamed(std::string_view name) {
  if (name == "MODC") return Program::kCourse;
  if (name == "MODS") return Program::kStartup;
  throw std::invalid_argument("unknown program \"" + std::string(name) + "\" (MODC or MODS)");
}

Seeds SeedsNamed(std::string_view names) {
  Seeds seeds;
  if (names == "-") return seeds;
  // Takes one name a turn: "courses,settings" is cut at index 7, leaving "settings" for the next
  // turn. The "-" counts only when it stands alone; within a list it is an unknown seed.
  while (!names.empty()) {
    const auto comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    if (name == "courses") {
      seeds.courses = true;
    } else if (name == "settings") {
      seeds.settings = true;
    } else {
      throw std::invalid_argument("unknown seed \"" + std::string(name) + "\" (courses, settings or -)");
    }
    names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
  }
  return seeds;
}

std::vector<Picture> ParsePictureTable(std::string_view table) {
  std::vector<Picture> pictures;
  std::set<std::string> names;
  int number = 0;
  while (!table.empty()) {
    const auto end = table.find('\n');
    std::string_view line = table.substr(0, end);
    table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
    // Counted before the skip below, so that the number in an error matches the line in the file,
    // comments and empty lines included.
    ++number;
    if (Trimmed(line).empty() || Trimmed(line).front() == '#') continue;
    try {
      Picture picture;
      picture.name = std::string(NextWord(line));
      const std::string_view program = NextWord(line);
      if (program.empty()) throw std::invalid_argument("no program");
      picture.program = ProgramNamed(program);
      const std::string_view seeds = NextWord(line);
      if (seeds.empty()) throw std::invalid_argument("no seeds (write - for none)");
      picture.seeds = SeedsNamed(seeds);
      // Three words are gone from the line by now. From "menu MODS - ab c" this leaves "ab c",
      // with its inner blank kept.
      picture.script = std::string(Trimmed(line));
      if (!names.insert(picture.name).second) throw std::invalid_argument("the name is taken by an earlier line");
      pictures.push_back(std::move(picture));
    } catch (const std::invalid_argument& wrong) {
      throw std::invalid_argument("line " + std::to_string(number) + ": " + wrong.what());
    }
  }
  return pictures;
}

}  // namespace screenshot
