/*
 * Inspects a club folder without changing it and gathers what it meets as findings, which it then
 * turns into an exit code, plain text or JSON. CheckFolder runs the checks one after another over
 * a shared Checker, which holds the folder's listing and the growing report. Two results pass
 * between checks: the names a cut-short restore accounts for, and the rating limits taken from the
 * settings. Questions of presence, kind and size are answered from the listing, while contents are
 * read through the file system. A finding either informs or needs care, and only the latter moves
 * the exit code from 0 to 1.
 */
#include "data/folder_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "club_folder/names.h"
#include "course/course_file.h"
#include "course/course_program.h"
#include "course/purge_journal.h"
#include "course/rating_limits.h"
#include "course/restore_record.h"
#include "data/club_text.h"
#include "data/course_table.h"
#include "data/wording.h"
#include "platform/failure.h"
#include "settings/settings.h"

namespace data {

namespace {

// Compared with the identifier after its trailing blanks are cut, so "12" padded with blanks
// passes, while "12 3" is reported for its inner blank.
constexpr std::string_view kTypedIdentifier = ".0123456789-";

// Holds references to the file system and the listing, so both must outlive it. The report is its
// own and grows in the order in which the checks run, which is also the order of the printed
// findings.
struct Checker {
  platform::FileSystem& files;
  const std::vector<platform::FolderEntry>& entries;
  FolderReport report;

  // Texts are taken over, not copied: a damaged course file brings some eight findings
  // for each of its ten thousand records.
  void Note(const std::string& file, std::string text) {
    // A note is information only: ExitCodeOf still gives 0 for a report that holds nothing but
    // notes.
    report.findings.push_back({file, std::nullopt, std::move(text), false});
  }
  void Care(const std::string& file, std::string text) {
    report.findings.push_back({file, std::nullopt, std::move(text), true});
  }
  void CareOfRecord(std::size_t record, std::string text) {
    report.findings.push_back({course::kCourseFileName, record, std::move(text), true});
  }

  // Compares names exactly, case included. The pointer leads into the caller's listing and is null
  // when the folder has no such name.
  const platform::FolderEntry* EntryOf(const std::string& name) const {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const platform::FolderEntry& entry) { return entry.name == name; });
    return found == entries.end() ? nullptr : &*found;
  }
  std::optional<platform::EntryKind> KindOf(const std::string& name) const {
    const platform::FolderEntry* entry = EntryOf(name);
    if (entry == nullptr) return std::nullopt;
    return entry->kind;
  }
  // An absent name gives an empty optional, which equals no kind, so this is false for it. It is
  // also false for a link, a hard link or a folder, for which Present is true. The checks use that
  // difference to tell a missing file from one of the wrong kind.
  bool IsFile(const std::string& name) const { return KindOf(name) == platform::EntryKind::kRegular; }
  std::uintmax_t SizeOf(const std::string& name) const {
    const platform::FolderEntry* entry = EntryOf(name);
    return entry == nullptr ? 0 : entry->size;
  }
  bool Present(const std::string& name) const { return KindOf(name).has_value(); }
};

// Wrong kinds are reported here, which lets the later checks return without a word when a name is
// present but not a regular file. Names that are not the club's are passed over.
void CheckKinds(Checker& checker) {
  for (const auto& entry : checker.entries) {
    if (!club_folder::IsClubFileName(entry.name)) continue;
    switch (entry.kind) {
      case platform::EntryKind::kRegular: break;
      case platform::EntryKind::kLink: checker.Care(entry.name, "is a link, not a regular file"); break;
      case platform::EntryKind::kHardLink:
        checker.Care(entry.name,
                     "has another name too (a hard link, perhaps to a file outside the folder): the programs refuse "
                     "it with error 75 and write nothing through it");
        break;
      case platform::EntryKind::kFolder: checker.Care(entry.name, "is a folder, not a regular file"); break;
      case platform::EntryKind::kOther: checker.Care(entry.name, "is not a regular file"); break;
    }
  }
}

// The limits the course program corrects ratings within; the eighteen-hole ones when the
// settings say nothing usable, as the program then takes them.
course::RatingLimits CheckSettings(Checker& checker) {
  const std::string name = settings::kSettingsFileName;
  if (!checker.Present(name)) {
    checker.Care(name,
                 "is missing: MODS asks for the club's choices, and MODC reports error 53 and runs without settings");
    return course::LimitsOf("");
  }
  // Present but of the wrong kind: the contents are not read, and the limits fall back as they do
  // for a missing file.
  if (!checker.IsFile(name)) return course::LimitsOf("");
  try {
    if (!settings::SettingsPresent(checker.files)) {
      checker.Care(name, "holds no settings: MODS asks for the club's choices anew");
      return course::LimitsOf("");
    }
    const settings::SystemSettings values = settings::ReadSettings(checker.files);
    // The text must match exactly. A value such as "27" is reported, and is still handed to
    // LimitsOf below, which settles the limits for it.
    if (values.CourseLength != "9" && values.CourseLength != "18") {
      checker.Care(name, "gives the course length \"" + ClubTextToUtf8(values.CourseLength) +
                             "\", neither 9 nor 18: ratings are held to the 18-hole limits");
    }
    return course::LimitsOf(values.CourseLength);
  } catch (const platform::Failure& failure) {
    // Failures are caught here and not left to CheckFolder, so an unreadable settings file costs
    // one finding and the course file is still checked. Running past the end means that the file
    // is shorter than its settings need, which gets wording of its own; other failures are told by
    // their meaning and number.
    if (failure.number() == pc::error::kInputPastEnd) {
      checker.Care(name, "is damaged or unfinished: MODC reports error 62 and runs without settings");
    } else {
      checker.Care(name, std::string("cannot be read (") + platform::FailureMeaning(failure.number()) +
                             "): MODC reports error " + std::to_string(failure.number()) +
                             " and runs without settings");
    }
    return course::LimitsOf("");
  }
}

// The club's bytes are converted before they enter a finding because the JSON library's dump
// throws on text that is not valid UTF-8.
std::string Quoted(std::string_view bytes) { return "\"" + ClubTextToUtf8(bytes) + "\""; }

// The first `count` records of the course file.
void CheckRecords(Checker& checker, const CourseFileContent& content, std::size_t count,
                  const course::RatingLimits& limits) {
  std::map<std::string, std::size_t> first_of;  // identifier without its trailing blanks, its first record
  for (std::size_t i = 0; i < count; ++i) {
    const auto& record = content.records[i];
    // Findings count records from 1, so content.records[0] is told of as record 1.
    const std::size_t number = i + 1;
    const std::string id(course::TrimTrailingBlanks(record.CourseId));
    if (id.empty()) {
      checker.CareOfRecord(number, "has no identifier");
    } else if (id.find_first_not_of(kTypedIdentifier) != std::string::npos) {
      checker.CareOfRecord(number,
                           "has the identifier " + Quoted(record.CourseId) + ", with characters that cannot be typed");
    }
    // emplace leaves an existing entry alone, so each repeat names the first holder: when records
    // 3, 7 and 9 share an identifier, 7 and 9 both point to 3. Blank identifiers go into the map
    // as well, so a second blank record gets this finding besides the one for having none.
    const auto [first, added] = first_of.emplace(id, number);
    if (!added) {
      checker.CareOfRecord(number,
                           "has the identifier " + Quoted(id) + " of record " + std::to_string(first->second) + " too");
    }
    // A tee count equal to kRatingCount is still in range. The limits in the message are written
    // out as text and must be changed along with the constant.
    if (record.TeeCount < 0 || record.TeeCount > course::kRatingCount) {
      checker.CareOfRecord(number, "has the tee count " + std::to_string(record.TeeCount) +
                                       ", outside 0 to 6: the listing prints it as it stands");
    }
    if (!std::isfinite(record.LastCorrection)) {
      checker.CareOfRecord(number,
                           "has a last correction that is not a number (" + RealColumn(record.LastCorrection) + ")");
    }
    for (std::size_t k = 0; k < course::kRatingCount; ++k) {
      const float rating = record.Ratings[k];
      const std::string tee = kColumns[kFirstRatingColumn + k];
      // Tested before the limits, so that a NaN or an infinity is told of as no number and not as
      // a rating out of range. A rating equal to kDefaultRating is exempt from the limits below,
      // whatever they are.
      if (!std::isfinite(rating)) {
        checker.CareOfRecord(number, "has a " + tee + " rating that is not a number (" + RatingColumn(rating) + ")");
      } else if (rating != course::kDefaultRating && !course::WithinLimits(limits, rating)) {
        checker.CareOfRecord(number, "has the " + tee + " rating " + RatingColumn(rating) + ", outside " +
                                         std::to_string(limits.low) + " to " + std::to_string(limits.high));
      }
    }
  }
}

void CheckCourseFile(Checker& checker, const course::RatingLimits& limits) {
  const std::string name = course::kCourseFileName;
  if (!checker.Present(name)) {
    // Only a note, since a folder without courses is a proper start. If a purge left its files
    // behind, CheckPurgeLeftovers adds the findings that need care.
    checker.Note(name, "is missing: MODC starts with no courses and makes it");
    return;
  }
  if (!checker.IsFile(name)) return;
  const CourseFileContent content = ReadCourseFile(checker.files);
  checker.report.courses = content.records.size();
  if (content.oversized) {
    const std::uintmax_t length = checker.SizeOf(name);
    // The records read are only part of an oversized file, so the count is taken from its listed
    // length instead. The whole-number division leaves out a piece of a record at the end.
    checker.report.courses = static_cast<std::size_t>(length / course::kRecordLength);
    checker.Care(name, "is " + std::to_string(length) + " bytes long, longer than a course file of " +
                           std::to_string(kMostCourseFileRecords) + " courses can be (" +
                           std::to_string(kMostCourseFileBytes) +
                           " bytes): MODD reads no more than that of it, "
                           "and its export, import, backup and restore refuse it");
  }
  checker.Note(name, Counted(checker.report.courses, "course"));
  if (content.trailing > 0) {
    checker.Care(name, "ends in a piece of " + Counted(content.trailing, "byte") +
                           " that is no record: the programs ignore it, and the next purge drops it");
  }
  // A file made outside the programs, or by an old copy, can hold more courses than
  // the index; the export and the backup take them all.
  if (checker.report.courses > static_cast<std::size_t>(course::kIndexRoom)) {
    const std::string room = std::to_string(course::kIndexRoom);
    checker.Care(name, "holds " + std::to_string(checker.report.courses) + " courses, more than the " + room +
                           " MODC keeps: MODC tells so at start, reaches only the first " + room +
                           " and refuses to purge");
  }
  // Of a file longer than any course file can be, which every other command of MODD
  // refuses, the programs meet only the records that MODC reaches.
  const std::size_t met =
      content.oversized ? std::min<std::size_t>(content.records.size(), course::kIndexRoom) : content.records.size();
  // The limits only matter for finite ratings; the other faults of a record are found whatever the
  // settings say.
  CheckRecords(checker, content, met, limits);
}

// What the next start of the course program and the next purge do with the files a
// purge leaves when it is cut short.
void CheckPurgeLeftovers(Checker& checker) {
  // The journal is looked at apart from the other two files, so its finding can stand beside one
  // about them.
  if (checker.IsFile(course::kPurgeJournalFileName)) {
    checker.Care(
        course::kPurgeJournalFileName,
        "is the journal of a purge cut short: the next start of MODC, MODD import, backup or restore takes back "
        "what that purge added to "
        "ITEM.990 when it stopped before its swap, or completes it after, and deletes the journal");
  }
  // Any entry under the course file's name counts here, even a link or a folder, while the work
  // file and the old file count only as regular files.
  const bool course_file = checker.Present(course::kCourseFileName);
  const bool work = checker.IsFile(course::kPurgeWorkFileName);
  const bool old = checker.IsFile(course::kPurgeOldFileName);
  // Work and old file without a course file is the gap between the purge's two renames, so one
  // finding covers both and the return keeps the cases below from contradicting it. With a course
  // file present, each of the two gets its own finding.
  if (!course_file && work && old) {
    checker.Care(course::kPurgeWorkFileName,
                 "holds the kept courses of a purge cut short between its renames: the next start of MODC makes it the "
                 "course file and deletes ITEM.025");
    return;
  }
  if (work) {
    if (course_file) {
      checker.Care(course::kPurgeWorkFileName,
                   "is left by a purge cut short while copying: the course file is whole, and the next purge starts "
                   "this work file afresh");
    } else {
      checker.Care(course::kPurgeWorkFileName,
                   "is left by a purge with no course file beside it: the next start of MODC makes an empty course "
                   "file, and the next purge deletes this one; rename it to ITEM.002 to keep its courses");
    }
  }
  if (old) {
    if (course_file) {
      checker.Care(course::kPurgeOldFileName,
                   "is the old course file of a purge cut short after its swap: the course file is the new one, and "
                   "the next purge deletes this one");
    } else if (!work) {
      checker.Care(course::kPurgeOldFileName,
                   "is the old course file of a purge cut short, with no course file beside it: the next start of "
                   "MODC makes an empty course file; rename it to ITEM.002 to keep its courses");
    }
  }
}

// The names a whole record of a restore cut short gives its files.
std::vector<std::string> NamesOfRestore(const course::RestorePlan& plan) {
  // Some of these names can be empty, as `incoming` is for a file the restore removes. That does
  // no harm, because the list is only compared with names from the folder.
  std::vector<std::string> names{plan.kept_unfinished};
  for (const auto& swap : plan.swaps) {
    names.push_back(swap.incoming);
    names.push_back(swap.outgoing);
  }
  return names;
}

std::string NamesText(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text.append(text.empty() ? "" : " ").append(name);
  return text;
}

// What the next start does with the record of a restore cut short; the names of the
// restore's files, which the record's finding tells of, in `restore_files`.
void CheckRestoreRecord(Checker& checker, std::vector<std::string>& restore_files) {
  const std::string name = course::kRestoreRecordFileName;
  if (!checker.IsFile(name)) return;
  // The result has two layers. An empty outer one means there is no record to tell of; an empty
  // inner one means a record that was not written whole. In that second case `restore_files` stays
  // empty, so CheckLeftovers reports the restore's copies one by one.
  const auto record = course::ReadRestoreRecord(checker.files);
  if (!record) return;
  const std::string next = "the next start of MODC, MODD import, backup or restore ";
  if (!*record) {
    checker.Care(name,
                 "is the record of a restore stopped before it changed any of the club's files, not written "
                 "whole: " +
                     next +
                     "removes it and the copies that restore wrote; the club's files stay as "
                     "they are");
    return;
  }
  const course::RestorePlan& plan = **record;
  restore_files = NamesOfRestore(plan);
  std::vector<std::string> replaced;
  std::vector<std::string> removed;
  // A swap with nothing incoming stands for a club file that the restore takes away, so its name
  // goes under the removed ones.
  for (const auto& swap : plan.swaps) (swap.incoming.empty() ? removed : replaced).push_back(swap.name);
  // This decides which way the next start goes: forward to the backup's files, or back to those
  // from before the restore. The finding has to promise the same outcome as that start.
  if (course::CanCompleteRestore(checker.files, plan)) {
    std::string text = "is the record of a restore cut short: " + next +
                       "completes it, the club's files becoming "
                       "the backup's (" +
                       NamesText(replaced) + ")";
    if (!removed.empty()) text += " and " + NamesText(removed) + " removed";
    if (!plan.kept.empty()) text += ", what the folder held kept in " + plan.kept;
    checker.Care(name, text);
  } else {
    checker.Care(name, "is the record of a restore cut short whose copy of a backup's file is gone: " + next +
                           "takes it back, the club's files as they were before it");
  }
}

// Files that a program of the suite was writing under a temporary name when it was
// stopped: the club's file itself is whole, as it was before. Those of a restore cut
// short are the record's.
void CheckLeftovers(Checker& checker, const std::vector<std::string>& restore_files) {
  for (const auto& entry : checker.entries) {
    if (!club_folder::IsLeftoverName(entry.name)) continue;
    // CheckRestoreRecord has already told what becomes of these files, and a restore that can be
    // completed still needs them, so calling them leftovers would mislead.
    if (std::find(restore_files.begin(), restore_files.end(), entry.name) != restore_files.end()) continue;
    checker.Care(entry.name,
                 "is a copy that a program of the suite was writing when it was stopped: the file it was to become is "
                 "as it was before, and the next start of MODC, MODD import, backup or restore removes this one");
  }
}

}  // namespace

// The order matters in two places: CheckRestoreRecord fills the names that CheckLeftovers skips,
// and CheckSettings gives the limits that CheckCourseFile needs. The order of the rest only shapes
// the report.
FolderReport CheckFolder(platform::FileSystem& files, const std::vector<platform::FolderEntry>& entries) {
  Checker checker{files, entries, {}};
  try {
    CheckKinds(checker);
    std::vector<std::string> restore_files;
    CheckRestoreRecord(checker, restore_files);
    CheckLeftovers(checker, restore_files);
    const course::RatingLimits limits = CheckSettings(checker);
    CheckCourseFile(checker, limits);
    CheckPurgeLeftovers(checker);
  } catch (const platform::Failure& failure) {
    // The checks after the failing one are skipped, but the findings gathered before it stay in
    // the report. The false flag makes the exit code 2, whatever they say.
    checker.report.readable = false;
    checker.Care(course::kCourseFileName, std::string("cannot be read (") + platform::FailureMeaning(failure.number()) +
                                              ", error " + std::to_string(failure.number()) + ")");
  }
  return checker.report;
}

// The finding carries the folder's own name in place of a file's, as there is no listing to check.
FolderReport UnreadableFolder(const std::string& folder, const std::string& why) {
  FolderReport report;
  report.readable = false;
  report.findings.push_back({folder, std::nullopt, "cannot be read (" + why + ")", true});
  return report;
}

int ExitCodeOf(const FolderReport& report) {
  // Asked first, because an unreadable report also holds a finding that needs care and would
  // otherwise give 1.
  if (!report.readable) return 2;
  const bool care =
      std::any_of(report.findings.begin(), report.findings.end(), [](const Finding& f) { return f.needs_care; });
  return care ? 1 : 0;
}

std::string ReportText(const FolderReport& report) {
  std::string text;
  std::size_t length = 0;
  // The 24 is an allowance for " record ", the number, ": " and the line end: record 10000 takes
  // 16 of it. It only spares reallocations, and a longer line would still fit.
  for (const auto& finding : report.findings) length += finding.file.size() + finding.text.size() + 24;
  text.reserve(length);
  for (const auto& finding : report.findings) {
    text += finding.file;
    // Gives lines such as "ITEM.002 record 3: has no identifier"; a finding about a whole file
    // leaves the record out.
    if (finding.record) text.append(" record ").append(std::to_string(*finding.record));
    text.append(": ").append(finding.text).append("\n");
  }
  return text;
}

std::string ReportJson(const FolderReport& report) {
  static constexpr const char* kStatus[] = {"well", "needs care", "unreadable"};
  nlohmann::ordered_json document;
  // The exit code is the index, so the three words must stay in the order of codes 0, 1 and 2, and
  // a new code would need a word of its own.
  document["status"] = kStatus[ExitCodeOf(report)];
  document["courses"] = report.courses;
  auto findings = nlohmann::ordered_json::array();
  for (const auto& finding : report.findings) {
    nlohmann::ordered_json item;
    item["file"] = finding.file;
    // The key is written for every finding, as null when it concerns a whole file, so a reader of
    // the JSON need not test whether it exists.
    item["record"] = finding.record ? nlohmann::ordered_json(*finding.record) : nlohmann::ordered_json(nullptr);
    item["text"] = finding.text;
    item["needs care"] = finding.needs_care;
    findings.push_back(std::move(item));
  }
  document["findings"] = std::move(findings);
  return document.dump(2) + "\n";
}

}  // namespace data
