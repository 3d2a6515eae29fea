#include "data/data_command.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "course/club_files.h"
#include "course/course_file.h"
#include "course/purge_journal.h"
#include "course/rating_limits.h"
#include "data/backup.h"
#include "data/export_courses.h"
#include "data/folder_check.h"
#include "data/import_courses.h"
#include "platform/failure.h"
#include "platform/posix/folder_entries.h"
#include "settings/settings.h"
#include "teewise_version.h"

namespace data {

namespace {

constexpr const char* kProgram = "MODD";
constexpr int kRefused = 1;
constexpr int kWrongUse = 2;
// New course files get what the course program gives the file it makes.
constexpr unsigned kDataFileMode = 0666;

constexpr const char* kHelp =
    "Usage: MODD COMMAND [OPTION]... [ARGUMENT]\n"
    "The club's data of the TEEWISE golf club office suite, from the command line.\n"
    "Run it in the club folder, like MODS and MODC.\n"
    "\n"
    "Commands:\n"
    "  export [--json] [-o FILE]   the courses in identifier order, as CSV (or JSON),\n"
    "                              to standard output or to FILE\n"
    "  import [--dry-run] FILE     add the courses of the CSV file FILE; nothing is\n"
    "                              written unless every row is good\n"
    "  check [--json]              report what the programs would meet in the folder\n"
    "  backup [DIR]                copy the club's files into a dated archive in DIR\n"
    "                              (the club folder when none is given)\n"
    "  --help                      show this text\n"
    "  --version                   show the version\n"
    "\n"
    "Exit codes: 0 done; 1 rows refused, or the folder needs care; 2 a wrong command\n"
    "line, or a folder that cannot be read; else the DOS error number of the file\n"
    "operation that failed (70 while another program of the suite works in the\n"
    "folder, 61 on a full disk).\n"
    "See MODD(1).\n";

struct WrongUse {
  std::string reason;
};

// A failure told in the command's own words, with the number it exits with.
struct Stopped {
  int number;
  std::string reason;
};

// The arguments of one command: its options, each known by name, and its operands.
struct Arguments {
  std::vector<std::string> operands;
  std::vector<std::string> flags;
  std::optional<std::string> output;

  bool Has(const std::string& flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
};

Arguments Parse(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to,
                const std::vector<std::string>& known_flags, bool takes_output) {
  Arguments parsed;
  for (auto at = from; at != to; ++at) {
    const std::string& argument = *at;
    if (takes_output && argument == "-o") {
      if (++at == to) throw WrongUse{"-o needs the name of a file"};
      parsed.output = *at;
    } else if (argument.starts_with("-") && argument != "-") {
      if (std::find(known_flags.begin(), known_flags.end(), argument) == known_flags.end()) {
        throw WrongUse{"unknown option " + argument};
      }
      parsed.flags.push_back(argument);
    } else {
      parsed.operands.push_back(argument);
    }
  }
  return parsed;
}

void Expect(const Arguments& arguments, std::size_t least, std::size_t most, const std::string& command) {
  if (arguments.operands.size() < least) throw WrongUse{command + " needs " + (least == 1 ? "a file" : "more")};
  if (arguments.operands.size() > most) throw WrongUse{command + " takes no argument " + arguments.operands[most]};
}

// The lock that a course program holds for as long as it runs in the folder, and every
// command of this one that writes or archives while it works. Its holder alone clears
// what a stopped program left under a temporary name.
void LockClubFolder(platform::FileSystem& files, const std::string& outcome) {
  try {
    files.LockFolder();
  } catch (const platform::FolderInUse& in_use) {
    throw Stopped{in_use.number(),
                  "the club folder is in use by another program of the suite; try again when it has "
                  "ended: " +
                      outcome + " (error 70)"};
  }
  course::RemoveLeftovers(files);
}

// The courses of a course file read whole; a longer file than any course file can be
// is damaged, and nothing is made of a part of it.
const CourseFileContent& Whole(const CourseFileContent& content, const std::string& outcome) {
  if (content.oversized) {
    throw Stopped{kRefused, std::string(course::kCourseFileName) + " is longer than a course file of " +
                                std::to_string(course::kIndexRoom) + " courses can be: " + outcome +
                                "; MODD check tells more"};
  }
  return content;
}

int Export(DataMachine& machine, const Arguments& arguments) {
  Expect(arguments, 0, 0, "export");
  const CourseFileContent content = ReadCourseFile(machine.files);
  Whole(content, "nothing exported");
  const std::string text = arguments.Has("--json") ? ExportJson(content) : ExportCsv(content);
  if (arguments.output) {
    machine.files.ReplaceText(*arguments.output, text, kDataFileMode);
  } else {
    machine.out << text;
  }
  return 0;
}

// The limits of the installation's course length; with no usable settings the
// eighteen-hole ones, as the course program takes them then.
course::RatingLimits InstallationLimits(DataMachine& machine) {
  try {
    return course::LimitsOf(settings::ReadSettings(machine.files).CourseLength);
  } catch (const platform::Failure& failure) {
    // Missing or damaged settings are what the course program runs on too; a file that
    // could not be read is no reason to guess.
    if (failure.number() != platform::error::kFileNotFound && failure.number() != platform::error::kInputPastEnd) throw;
    machine.err << kProgram << ": " << settings::kSettingsFileName << ": error " << failure.number() << " ("
                << platform::FailureMeaning(failure.number()) << "): ratings are held to the 18-hole limits\n";
    return course::LimitsOf("");
  }
}

void RefuseLinkedCourseFile(DataMachine& machine) {
  for (const auto& entry : platform::ListFolder(machine.folder)) {
    if (entry.name == course::kCourseFileName && entry.kind != platform::EntryKind::kRegular) {
      throw Stopped{platform::error::kPathFileAccessError,
                    std::string(course::kCourseFileName) + " is not a regular file: nothing imported (error 75)"};
    }
  }
}

int Import(DataMachine& machine, const Arguments& arguments) {
  Expect(arguments, 1, 1, "import");
  const std::string& path = arguments.operands.front();
  const bool dry_run = arguments.Has("--dry-run");
  const std::string csv = machine.files.ReadText(path, platform::kWholeFile);
  if (!dry_run) {
    LockClubFolder(machine.files, "nothing imported");
    // The courses of a purge cut short between its renames are the course file to add to.
    course::RecoverInterruptedPurge(machine.files);
  }
  RefuseLinkedCourseFile(machine);
  const ImportRules rules{InstallationLimits(machine), machine.clock.DateText()};
  const CourseFileContent content = ReadCourseFile(machine.files);
  Whole(content, "nothing imported");
  const ImportPlan plan = PlanImport(csv, content, rules);
  if (!plan.refusals.empty()) {
    for (const auto& refusal : plan.refusals) {
      machine.err << kProgram << ": " << path << ":" << refusal.line << ": " << refusal.reason << "\n";
    }
    machine.err << kProgram << ": " << path << ": nothing imported: " << plan.refusals.size() << " refused\n";
    return kRefused;
  }
  const std::size_t total = content.records.size() + plan.courses.size();
  if (dry_run) {
    machine.out << plan.courses.size() << " courses would be added to " << course::kCourseFileName
                << ", which would hold " << total << "; nothing written\n";
    return 0;
  }
  // The whole new file reaches the disk under another name and then takes the course
  // file's: a failure at any point, a full disk included, leaves the old file whole.
  std::string bytes = content.whole_records;
  for (const auto& record : plan.courses) {
    const course::RecordBytes encoded = course::EncodeCourseRecord(record);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }
  machine.files.ReplaceText(course::kCourseFileName, bytes, kDataFileMode);
  machine.out << "Added " << plan.courses.size() << " courses to " << course::kCourseFileName << ", which now holds "
              << total << "\n";
  if (content.trailing > 0) {
    machine.out << "The piece of " << content.trailing << " bytes after the last record is gone, as after an add\n";
  }
  return 0;
}

int Check(DataMachine& machine, const Arguments& arguments) {
  Expect(arguments, 0, 0, "check");
  FolderReport report;
  try {
    report = CheckFolder(machine.files, platform::ListFolder(machine.folder));
  } catch (const platform::Failure& failure) {
    report = UnreadableFolder(machine.folder, platform::FailureMeaning(failure.number()));
  }
  machine.out << (arguments.Has("--json") ? ReportJson(report) : ReportText(report));
  return ExitCodeOf(report);
}

int TakeBackupInto(DataMachine& machine, const Arguments& arguments) {
  Expect(arguments, 0, 1, "backup");
  const std::string into = arguments.operands.empty() ? machine.folder : arguments.operands.front();
  LockClubFolder(machine.files, "no backup taken");
  const Backup backup = TakeBackup(machine.files, machine.clock, machine.folder, into);
  if (!backup.oversized.empty()) {
    for (const auto& name : backup.oversized) {
      machine.err << kProgram << ": " << name << ": longer than such a file can be: no backup taken; MODD check "
                  << "tells more\n";
    }
    return kRefused;
  }
  machine.out << into << "/" << backup.archive << ":";
  for (const auto& name : backup.files) machine.out << " " << name;
  machine.out << "\n";
  for (const auto& entry : backup.skipped) {
    const char* why =
        entry.kind == platform::EntryKind::kHardLink ? "has another name (a hard link)" : "not a regular file";
    machine.err << kProgram << ": " << entry.name << ": " << why << ", not in the backup\n";
  }
  return backup.skipped.empty() ? 0 : kRefused;
}

}  // namespace

int RunDataCommand(DataMachine& machine, const std::vector<std::string>& arguments) {
  try {
    if (arguments.empty()) throw WrongUse{"a command is needed: export, import, check or backup"};
    const std::string& command = arguments.front();
    if (command == "--help") {
      machine.out << kHelp;
      return 0;
    }
    if (command == "--version") {
      machine.out << kProgram << " (TEEWISE) " << teewise::kVersion << "\n";
      return 0;
    }
    const auto rest = arguments.begin() + 1;
    if (command == "export") return Export(machine, Parse(rest, arguments.end(), {"--json"}, true));
    if (command == "import") return Import(machine, Parse(rest, arguments.end(), {"--dry-run"}, false));
    if (command == "check") return Check(machine, Parse(rest, arguments.end(), {"--json"}, false));
    if (command == "backup") return TakeBackupInto(machine, Parse(rest, arguments.end(), {}, false));
    throw WrongUse{"unknown command " + command};
  } catch (const WrongUse& wrong) {
    machine.err << kProgram << ": " << wrong.reason << "; see " << kProgram << " --help\n";
    return kWrongUse;
  } catch (const Stopped& stopped) {
    machine.err << kProgram << ": " << stopped.reason << "\n";
    return stopped.number;
  } catch (const platform::Failure& failure) {
    machine.err << kProgram << ": " << failure.what() << "\n";
    return failure.number();
  }
}

}  // namespace data
