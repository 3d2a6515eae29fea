#include "data/data_command.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "club_folder/names.h"
#include "course/course_file.h"
#include "course/rating_limits.h"
#include "course/stopped_work.h"
#include "data/backup.h"
#include "data/cell_text.h"
#include "data/club_files.h"
#include "data/command_help.h"
#include "data/export_courses.h"
#include "data/export_sheet.h"
#include "data/folder_check.h"
#include "data/import_courses.h"
#include "data/import_report.h"
#include "data/restore.h"
#include "data/sheet_table.h"
#include "data/text_encoding.h"
#include "data/wording.h"
#include "platform/archive_file.h"
#include "platform/failure.h"
#include "platform/folder_entries.h"
#include "settings/settings.h"
#include "teewise_version.h"

namespace data {

namespace {

constexpr const char* kProgram = "MODD";
constexpr int kRefused = 1;
constexpr int kWrongUse = 2;
// New course files get what the course program gives the file it makes.
constexpr unsigned kDataFileMode = 0666;
// The most a CSV of courses may take: twice the widest row a course can fill, for
// each of the courses the file has room for and the header.
constexpr std::size_t kCsvRoom = std::size_t{1024} * (course::kIndexRoom + 1);

struct WrongUse {
  std::string reason;
};

// A failure told in the command's own words, with the number it exits with.
struct Stopped {
  int number;
  std::string reason;
};

// The arguments of one command: its options, each known by name, the values of those
// that take one, and its operands.
struct Arguments {
  std::vector<std::string> operands;
  std::vector<std::string> flags;
  std::map<std::string, std::vector<std::string>> values;  // each given, in order

  bool Has(const std::string& flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
  // The value an option was given last.
  std::optional<std::string> Value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second.back();
  }
  std::vector<std::string> All(const std::string& option) const {
    const auto found = values.find(option);
    return found == values.end() ? std::vector<std::string>{} : found->second;
  }
};

// `valued` are the options that take a value, given after them or after "=".
Arguments Parse(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to,
                const std::vector<std::string>& known_flags, const std::vector<std::string>& valued) {
  Arguments parsed;
  auto takes_value = [&](const std::string& option) {
    return std::find(valued.begin(), valued.end(), option) != valued.end();
  };
  for (auto at = from; at != to; ++at) {
    const std::string& argument = *at;
    const auto equals = argument.find('=');
    if (argument.starts_with("--") && equals != std::string::npos && takes_value(argument.substr(0, equals))) {
      parsed.values[argument.substr(0, equals)].push_back(argument.substr(equals + 1));
    } else if (takes_value(argument)) {
      if (++at == to) throw WrongUse{argument + " needs " + (argument == "-o" ? "the name of a file" : "a value")};
      parsed.values[argument].push_back(*at);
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
// command of this one that writes or archives while it works. Its holder alone settles
// what a stopped program left: a restore or a purge cut short, and files under
// temporary names.
void LockClubFolder(platform::FileSystem& files, const std::string& outcome) {
  try {
    files.LockFolder();
  } catch (const platform::FolderInUse& in_use) {
    throw Stopped{in_use.number(),
                  "the club folder is in use by another program of the suite; try again when it has "
                  "ended: " +
                      outcome + " (error 70)"};
  }
  course::SettleStoppedWork(files);
}

// The courses of a course file read whole; a longer file than any course file can be
// is damaged, and nothing is made of a part of it.
const CourseFileContent& Whole(const CourseFileContent& content, const std::string& outcome) {
  if (content.oversized) {
    throw Stopped{kRefused, std::string(course::kCourseFileName) + " is longer than a course file of " +
                                std::to_string(kMostCourseFileRecords) + " courses can be: " + outcome +
                                "; MODD check tells more"};
  }
  return content;
}

// The beginning of what is told of a course file of more courses than the course
// program's index has room for.
std::string BeyondRoomText(const CourseFileContent& content) {
  return std::string(course::kCourseFileName) + " holds " + Counted(content.records.size(), "course") +
         ", of which MODC reaches only the first " + std::to_string(course::kIndexRoom);
}

enum class ExportFormat { kCsv, kJson, kXlsx, kOds };

// The format of an export: the one the output file's name ends in, of those that are a
// spreadsheet's own, else the one --format (or --json) names; CSV when none says.
ExportFormat ExportFormatOf(const Arguments& arguments) {
  std::optional<ExportFormat> named;
  if (const auto output = arguments.Value("-o")) {
    const std::string lowered = Lowered(*output);
    if (lowered.ends_with(".xlsx")) named = ExportFormat::kXlsx;
    if (lowered.ends_with(".ods")) named = ExportFormat::kOds;
  }
  std::optional<ExportFormat> asked;
  if (arguments.Has("--json")) asked = ExportFormat::kJson;
  if (const auto format = arguments.Value("--format")) {
    const std::string lowered = Lowered(*format);
    const std::map<std::string, ExportFormat> formats = {{"csv", ExportFormat::kCsv},
                                                         {"json", ExportFormat::kJson},
                                                         {"xlsx", ExportFormat::kXlsx},
                                                         {"ods", ExportFormat::kOds}};
    const auto found = formats.find(lowered);
    if (found == formats.end())
      throw WrongUse{"the format " + *format + " is not known: MODD writes csv, json, xlsx and ods"};
    if (asked && *asked != found->second) throw WrongUse{"--json and --format " + *format + " ask for two formats"};
    asked = found->second;
  }
  if (named && asked && *named != *asked) {
    throw WrongUse{"the file " + *arguments.Value("-o") + " is named for another format than the one asked for"};
  }
  const ExportFormat format = named.value_or(asked.value_or(ExportFormat::kCsv));
  if ((format == ExportFormat::kXlsx || format == ExportFormat::kOds) && !arguments.Value("-o")) {
    throw WrongUse{"a spreadsheet's own file is written with -o FILE, not to standard output"};
  }
  if (arguments.Has("--bom") && format != ExportFormat::kCsv) throw WrongUse{"--bom is for a CSV export"};
  return format;
}

// The mark tells a spreadsheet that opens the file with its defaults that it is UTF-8.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string ExportText(const CourseFileContent& content, ExportFormat format, bool byte_order_mark) {
  switch (format) {
    case ExportFormat::kJson: return ExportJson(content);
    case ExportFormat::kXlsx: return ExportXlsx(content);
    case ExportFormat::kOds: return ExportOds(content);
    case ExportFormat::kCsv: return (byte_order_mark ? std::string(kUtf8ByteOrderMark) : "") + ExportCsv(content);
  }
  return {};
}

int Export(DataMachine& machine, const Arguments& arguments) {
  Expect(arguments, 0, 0, "export");
  const ExportFormat format = ExportFormatOf(arguments);
  const CourseFileContent content = ReadCourseFile(machine.files);
  Whole(content, "nothing exported");
  const bool byte_order_mark = arguments.Has("--bom");
  if (const auto output = arguments.Value("-o")) {
    // The file is replaced whole, so its text is gathered first.
    machine.files.ReplaceText(*output, ExportText(content, format, byte_order_mark), kDataFileMode);
  } else {
    // Standard output takes CSV or JSON alone (a spreadsheet's file needs -o), a part at a time.
    const TextWriter write = [&machine](std::string_view part) {
      machine.out.write(part.data(), static_cast<std::streamsize>(part.size()));
    };
    if (format == ExportFormat::kJson) {
      WriteJson(content, write);
    } else {
      if (byte_order_mark) write(kUtf8ByteOrderMark);
      WriteCsv(content, write);
    }
  }
  // Every course goes out, those MODC cannot reach too: the export is the way to take
  // them into club folders of their own.
  if (content.BeyondIndexRoom()) {
    machine.err << kProgram << ": " << BeyondRoomText(content) << ": all " << content.records.size()
                << " exported; a CSV of " << course::kIndexRoom << " of them or fewer imports into a new club folder\n";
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
    if (failure.number() != pc::error::kFileNotFound && failure.number() != pc::error::kInputPastEnd) throw;
    machine.err << kProgram << ": " << settings::kSettingsFileName << ": error " << failure.number() << " ("
                << platform::FailureMeaning(failure.number()) << "): ratings are held to the 18-hole limits\n";
    return course::LimitsOf("");
  }
}

void RefuseLinkedCourseFile(DataMachine& machine) {
  for (const auto& entry : machine.files.ListFolder()) {
    if (entry.name == course::kCourseFileName && entry.kind != platform::EntryKind::kRegular) {
      throw Stopped{pc::error::kPathFileAccessError,
                    std::string(course::kCourseFileName) + " is not a regular file: nothing imported (error 75)"};
    }
  }
}

Encoding EncodingOf(const Arguments& arguments) {
  const auto name = arguments.Value("--encoding");
  if (!name) return Encoding::kUtf8;
  const auto encoding = EncodingNamed(*name);
  if (!encoding) throw WrongUse{"the encoding " + *name + " is not known: MODD reads utf-8 and cp1252"};
  return *encoding;
}

int Import(DataMachine& machine, const Arguments& arguments) {
  Expect(arguments, 1, 1, "import");
  const std::string& path = arguments.operands.front();
  const bool dry_run = arguments.Has("--dry-run");
  const Encoding encoding = EncodingOf(arguments);
  const std::vector<std::string> marked_new = arguments.All("--new");
  std::set<std::string> new_ids(marked_new.begin(), marked_new.end());
  // One byte more than the room tells a file that is too long without reading it whole.
  const std::string csv = machine.files.ReadText(path, kCsvRoom + 1);
  if (csv.size() > kCsvRoom) {
    machine.err << kProgram << ": " << path << ": the file is longer than " << kCsvRoom << " bytes, more than a CSV of "
                << course::kIndexRoom << " courses can be: nothing imported\n";
    return kRefused;
  }
  if (!dry_run) {
    // The courses of a purge cut short between its renames are the course file to add
    // to, and those of a restore cut short the backup's.
    LockClubFolder(machine.files, "nothing imported");
  }
  RefuseLinkedCourseFile(machine);
  const ImportRules rules{InstallationLimits(machine), machine.clock.DateText(), encoding, arguments.Has("--update"),
                          std::move(new_ids)};
  const CourseFileContent content = ReadCourseFile(machine.files);
  Whole(content, "nothing imported");
  // Whatever an import added to such a file, or changed in it, would lie where MODC may
  // not reach it; the way out is the export, in parts of the index's room.
  if (content.BeyondIndexRoom()) {
    throw Stopped{kRefused, BeyondRoomText(content) + ": nothing imported; export them, trim the CSV to " +
                                std::to_string(course::kIndexRoom) + " courses and import it into a new club folder"};
  }
  // A spreadsheet's own file is a zip, which no CSV can begin as.
  const bool workbook = LooksLikeWorkbook(csv);
  const ImportPlan plan =
      PlanImport(workbook ? ReadSheetTable(csv) : ReadCsvTable(csv, rules.encoding), content, rules);
  if (!plan.refusals.empty()) {
    for (const auto& refusal : plan.refusals) {
      machine.err << kProgram << ": " << RefusalText(path, refusal, workbook) << "\n";
    }
    machine.err << kProgram << ": " << path << ": nothing imported: " << plan.refusals.size() << " refused\n";
    return kRefused;
  }
  const std::size_t total = content.records.size() + plan.courses.size();
  machine.out << ChangeLines(plan);
  if (dry_run) {
    machine.out << AdditionLines(plan) << WouldDoText(plan, total);
    return 0;
  }
  if (!ChangesAnything(plan)) {
    machine.out << DoneText(plan, total);
    return 0;
  }
  // The whole new file reaches the disk under another name and then takes the course
  // file's: a failure at any point, a full disk included, leaves the old file whole. It
  // keeps the old file's mode, as the course program's own writes in place do, so that
  // a course file kept from others, or shared with the club's group, stays so.
  const auto stamp = machine.files.StampOf(course::kCourseFileName);
  machine.files.ReplaceText(course::kCourseFileName, PlannedBytes(content, plan), stamp ? stamp->mode : kDataFileMode);
  machine.out << DoneText(plan, total);
  if (content.trailing > 0) {
    machine.out << "The piece of " << Counted(content.trailing, "byte")
                << " after the last record is gone, as after an add\n";
  }
  return 0;
}

int Check(DataMachine& machine, const Arguments& arguments) {
  Expect(arguments, 0, 0, "check");
  FolderReport report;
  try {
    report = CheckFolder(machine.files, machine.files.ListFolder());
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
  const Backup backup = TakeBackup(machine.files, machine.clock, machine.archive_format, into);
  if (!backup.oversized.empty()) {
    for (const auto& name : backup.oversized) {
      machine.err << kProgram << ": " << name << ": longer than such a file can be: no backup taken; MODD check "
                  << "tells more\n";
    }
    return kRefused;
  }
  if (backup.archive.empty()) {
    for (const auto& entry : backup.skipped) {
      machine.err << kProgram << ": " << entry.name << ": " << WhySkipped(entry) << ", not taken\n";
    }
    machine.err << kProgram << ": the club folder holds none of the club's files (ITEM. and three digits) that a "
                << "backup takes: no backup taken\n";
    return kRefused;
  }
  machine.out << platform::PathInFolder(into, backup.archive) << ":";
  for (const auto& name : backup.files) machine.out << " " << name;
  machine.out << "\n";
  for (const auto& entry : backup.skipped) {
    machine.err << kProgram << ": " << entry.name << ": " << WhySkipped(entry) << ", not in the backup\n";
  }
  return backup.skipped.empty() ? 0 : kRefused;
}

int Restore(DataMachine& machine, const Arguments& arguments) {
  Expect(arguments, 1, 1, "restore");
  const std::string& archive = arguments.operands.front();
  LockClubFolder(machine.files, "nothing restored");
  Restored restored;
  try {
    restored = RestoreBackup(machine.files, machine.clock, machine.archive_format, archive);
  } catch (const RestoreRefused& refused) {
    if (!refused.of_archive) throw Stopped{refused.number, refused.reason};
    throw Stopped{kRefused, archive + ": " + refused.reason + ": nothing restored"};
  } catch (const RestoreCutShort& cut) {
    throw Stopped{cut.number, cut.what +
                                  "; the restore could not be taken back either: the next start of MODC or of "
                                  "a MODD command completes it (MODD check tells)"};
  }
  if (!restored.kept.empty()) {
    machine.out << "Kept the club's files as they were in " << restored.kept << ":";
    for (const auto& name : restored.kept_files) machine.out << " " << name;
    machine.out << "\n";
  }
  machine.out << "Restored";
  for (const auto& name : restored.restored) machine.out << " " << name;
  machine.out << " from " << archive << "\n";
  if (!restored.removed.empty()) {
    machine.out << "Removed";
    for (const auto& name : restored.removed) machine.out << " " << name;
    machine.out << ", which the backup does not hold\n";
  }
  return 0;
}

}  // namespace

std::string VersionText() { return std::string(kProgram) + " (TEEWISE) " + std::string(teewise::kVersion) + "\n"; }

int RunDataCommand(DataMachine& machine, const std::vector<std::string>& arguments) {
  try {
    if (arguments.empty()) throw WrongUse{"a command is needed: export, import, check, backup or restore"};
    const std::string& command = arguments.front();
    if (command == "--help") {
      machine.out << ProgramHelp(machine.archive_format.Extension());
      return 0;
    }
    if (command == "--version") {
      machine.out << VersionText();
      return 0;
    }
    const auto rest = arguments.begin() + 1;
    if (const auto help = CommandHelp(command, machine.archive_format.Extension());
        help && std::find(rest, arguments.end(), "--help") != arguments.end()) {
      machine.out << *help;
      return 0;
    }
    if (command == "export")
      return Export(machine, Parse(rest, arguments.end(), {"--json", "--bom"}, {"-o", "--format"}));
    if (command == "import") {
      return Import(machine, Parse(rest, arguments.end(), {"--dry-run", "--update"}, {"--encoding", "--new"}));
    }
    if (command == "check") return Check(machine, Parse(rest, arguments.end(), {"--json"}, {}));
    if (command == "backup") return TakeBackupInto(machine, Parse(rest, arguments.end(), {}, {}));
    if (command == "restore") return Restore(machine, Parse(rest, arguments.end(), {}, {}));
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
