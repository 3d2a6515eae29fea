/*
 * Builds the help texts from one constant table, which serves both the list of commands and the
 * page of a single command. Both pages are put together with marks such as <EXT> still in them,
 * and the marks are replaced in the finished text as the last step. Column widths are therefore
 * worked out before the replacement, so a mark in a synopsis or an option's name would upset the
 * alignment.
 */
#include "data/command_help.h"

#include <array>
#include <utility>

#include "platform/machine_words.h"

namespace data {

namespace {

// A slot the table does not fill has a null name, which CommandHelp takes as no option.
struct Option {
  const char* name;
  const char* text;
};

// The text ends with a line break, and CommandHelp relies on it for the blank line before the
// options. An option's text and the example have none, as the line break is added after them.
struct Command {
  const char* name;
  const char* synopsis;  // after "MODD "
  const char* summary;   // its line in the help of the whole command
  const char* text;      // what it does, in lines of at most 80 characters
  // Room for four options, which import uses up; a command with a fifth needs a larger array here.
  std::array<Option, 4> options;
  const char* example;
};

// The order here is the order in which ProgramHelp lists the commands. The count must match the
// entries: a spare one would have null texts, which Find and ProgramHelp would read.
constexpr std::array<Command, 5> kCommands = {{
    {"export",
     "export [--format csv|json|xlsx|ods] [--bom] [-o FILE]",
     "the courses as CSV, JSON, .xlsx or .ods",
     "Writes every course of the course file ITEM.002, in identifier order, as CSV\n"
     "with a header row (UTF-8, lines ended by CR LF), to standard output or to FILE.\n"
     "A text that a spreadsheet would run as a formula (it begins with =, +, -, @)\n"
     "gets an apostrophe before it, which the import takes off again. A FILE named\n"
     "*.xlsx or *.ods is the spreadsheet's own file: one sheet, the identifier, the\n"
     "texts and the date as text (0042 stays 0042), the ratings as numbers.\n",
     {{{"--format F", "csv, json, xlsx or ods, where FILE's name does not say"},
       {"--bom", "begin the CSV with a UTF-8 byte order mark, which a\nspreadsheet opening it with its defaults needs"},
       {"--json", "the same as --format json"},
       {"-o FILE", "write to FILE (replaced whole, never half written)"}}},
     "MODD export -o courses.xlsx"},
    {"import",
     "import [--update] [--dry-run] [--encoding cp1252] [--new ID] FILE",
     "add or change courses from CSV, .xlsx, .ods",
     "Adds the courses of FILE to the course file ITEM.002. Every row is checked as\n"
     "MODC checks what is typed; nothing is written unless every row is good, and\n"
     "every refused row is told. A CSV's separator (comma, semicolon or tab) is found\n"
     "from the header row; with a semicolon or a tab a number may have a decimal\n"
     "comma (68,8); UTF-16 with a byte order mark is read too. An .xlsx or .ods\n"
     "file is read from its first sheet.\n",
     {{{"--update",
        "change the course of each row whose identifier is in\n"
        "the course file: its name, location, date, tee count\n"
        "and ratings (its place, deletion mark and last\n"
        "correction stay); an empty cell changes nothing"},
       {"--dry-run",
        "check FILE and list each change and each new course;\n"
        "write nothing"},
       {"--encoding cp1252",
        "read a CSV in code page 1252, as a spreadsheet on\n"
        "Windows saves CSV (without it, FILE must be UTF-8)"},
       {"--new ID",
        "the row of ID is a new course, though a stored one\n"
        "has the same identifier with leading zeros (42 and\n"
        "0042); without it such a row is refused"}}},
     "MODD export -o courses.xlsx     (then correct the ratings in a spreadsheet)\n"
     "  MODD import --update --dry-run courses.xlsx\n"
     "  MODD import --update courses.xlsx"},
    {"check",
     "check [--json]",
     "report what the programs would meet in the folder",
     "Reads the club folder and reports, one line each, what MODS and MODC would meet:\n"
     "the courses and their faults, files left by a purge or a restore cut short or\n"
     "by a program stopped while it wrote, the settings, club files that are links,\n"
     "hard links, no plain files or longer than such a file can be. It changes\n"
     "nothing.\n"
     "Exit code 0: all is well; 1: something needs care; 2: the folder cannot be read.\n",
     {{{"--json", "write the report as one JSON object, for scripts"}}},
     "MODD check || echo \"the club folder needs care\""},
    {"backup",
     "backup [DIR]",
     "copy the club's files into a dated archive in DIR",
     "Copies every club file (ITEM. and three digits) with its own time and mode into\n"
     "the new archive TEEWISE-yyyy-mm-dd-hhmmss<EXT> in DIR (the club folder when\n"
     "none is given), a part at a time; a second backup in the same second ends in\n"
     "-2. A link or a hard link is left out (exit code 1), and a club file longer\n"
     "than such a file can be stops it. Refused while another program of the suite\n"
     "works in the folder (exit code 70).\n",
     {},
     "MODD backup <STICK>"},
    {"restore",
     "restore ARCHIVE",
     "take a backup back into the club folder",
     "Takes the archive ARCHIVE that backup wrote back into the club folder: its\n"
     "files replace the club's files with their times and modes, and a club file it\n"
     "does not hold goes. What the folder held is first kept in a new archive of its\n"
     "own there. All or nothing, whatever stops it: the next start of MODC or MODD\n"
     "completes a restore cut short, or takes it back (MODD check tells which);\n"
     "an archive that holds anything but the club's files (a path, a link, another\n"
     "name) is refused, and so is a folder where a club file is a link or a hard link\n"
     "(exit code 75) or is longer than such a file can be. Refused while another\n"
     "program of the suite works in the folder (exit code 70). It takes the backups\n"
     "of Linux (.tar.gz) and of Windows (.zip) alike.\n",
     {},
     "MODD restore <IN STICK>TEEWISE-2026-12-23-180509<EXT>"},
}};

// The match is exact, case included. The pointer leads into the constant table, so it stays valid
// and the caller never frees it.
const Command* Find(std::string_view name) {
  for (const auto& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// `text` with every line after the first indented to `column`.
std::string Indented(std::string_view text, std::size_t column) {
  std::string indented;
  for (char c : text) {
    indented += c;
    if (c == '\n') indented += std::string(column, ' ');
  }
  return indented;
}

// `text` with the words of this machine in the places marked for them.
std::string InMachineWords(std::string text, const std::string& extension) {
  const platform::MachineWords& words = platform::WordsOfThisMachine();
  // A separator is added only where the stick's path lacks one, so that an archive name can follow
  // directly: a path ending in "/" or "\" stays as it is, and any other gets "/".
  const std::string in_stick =
      words.stick.ends_with('/') || words.stick.ends_with('\\') ? words.stick : words.stick + "/";
  for (const auto& [mark, word] : {std::pair<std::string, std::string>{"<EXT>", extension},
                                   {"<IN STICK>", in_stick},
                                   {"<STICK>", words.stick},
                                   {"<MANUAL>", words.manual_suffix}}) {
    // The search goes on after the inserted word, so a word that held its own mark could not make
    // the loop run forever.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + word.size())) {
      text.replace(at, mark.size(), word);
    }
  }
  return text;
}

}  // namespace

std::string ProgramHelp(const std::string& extension) {
  std::string help =
      "Usage: MODD COMMAND [OPTION]... [ARGUMENT]\n"
      "The club's data of the TEEWISE golf club office suite, from the command line.\n"
      "Run it in the club folder, like MODS and MODC.\n"
      "\n"
      "Commands:\n";
  for (const auto& command : kCommands) {
    // The summaries start at column 30. "  backup [DIR]" has 14 characters and gets 16 blanks; a
    // line of 30 or more, such as that of import, puts its summary on the next line instead, so
    // the two never touch.
    std::string line = std::string("  ") + command.synopsis;
    line += line.size() < 30 ? std::string(30 - line.size(), ' ') : "\n" + std::string(30, ' ');
    help += line + command.summary + "\n";
  }
  // These lines are spaced by hand to the same column 30, so a change of the width above must be
  // made here too.
  help +=
      "  --help                      show this text\n"
      "  COMMAND --help              tell one command, its options and an example\n"
      "  --version                   show the version\n"
      "\n"
      "Exit codes: 0 done; 1 rows or an archive refused, or the folder needs care; 2 a\n"
      "wrong command line, or a folder that cannot be read; else the DOS error number\n"
      "of the file operation that failed (70 while another program of the suite works\n"
      "in the folder, 61 on a full disk).\n"
      "See MODD<MANUAL>.\n";
  return InMachineWords(help, extension);
}

// An unknown name gives no value, which lets the caller tell a wrong command from a help text.
std::optional<std::string> CommandHelp(std::string_view name, const std::string& extension) {
  const Command* command = Find(name);
  if (command == nullptr) return std::nullopt;
  std::string help = std::string("Usage: MODD ") + command->synopsis + "\n" + command->text + "\nOptions:\n";
  for (const auto& option : command->options) {
    if (option.name == nullptr) continue;
    std::string line = std::string("  ") + option.name;
    // The same layout with column 22: "  --encoding cp1252" has 19 characters and gets 3 blanks.
    // The width must equal the column given to Indented, or the later lines of an option's text
    // would not stand under its first.
    line += line.size() < 22 ? std::string(22 - line.size(), ' ') : "\n" + std::string(22, ' ');
    help += line + Indented(option.text, 22) + "\n";
  }
  // Every command has this option, so it is added here and takes no slot in the table; its blanks
  // are counted by hand to column 22.
  help += "  --help              show this text\n";
  // Only the first line of the example is indented here, so an example of several lines, like that
  // of import, carries the two blanks of its later lines itself.
  help += std::string("\nExample:\n  ") + command->example + "\n";
  return InMachineWords(help, extension);
}

}  // namespace data
