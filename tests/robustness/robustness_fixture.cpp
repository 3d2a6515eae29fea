/*
 * Runs the two programs on a headless machine over a folder of real files and tells what they left
 * there. RunHeadless takes the script and the program's start function; the screen questions then
 * read the machine's screen as it stands, so they describe the moment the run ended. Folder
 * contents travel as pairs of name and bytes: LayOut writes them out, FilesIn reads them back
 * sorted, and SameFiles compares two such lists place by place, so both need that order.
 */
#include "tests/robustness/robustness_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "course/program_start.h"
#include "platform/failure.h"
#include "platform/headless/screen_text.h"
#include "settings/settings.h"
#include "startup/program_start.h"
#include "tests/support/temp_folder.h"
#include "tools/sample_club/club_settings.h"

namespace robustness_test {

End CourseRun::Run(const std::string& script) {
  return platform::headless::RunHeadless(machine, script, [this] { return course::ProgramStart(program); }).how;
}

std::string CourseRun::Row(int row) const { return platform::headless::RowText(machine.platform.screen, row); }

// The title is 17 characters with its spaces and must begin at offset 30; substr throws if the row
// is shorter than 30.
bool CourseRun::ShowsMainMenu() const { return Row(2).substr(30, 17) == "M A I N   M E N U"; }

std::optional<int> CourseRun::FlashNumber() const {
  if (Row(9).find(" F L A S H ") == std::string::npos) return std::nullopt;
  const std::string line = Row(10);
  const std::string lead = "error #:  ";
  const auto at = line.find(lead);
  if (at == std::string::npos) return std::nullopt;
  // stoi skips leading blanks and stops at the first character that is no digit, so whatever
  // follows the number on the row does no harm: "error #:  75 |" gives 75.
  return std::stoi(line.substr(at + lead.size()));
}

End StartupRun::Run(const std::string& script) {
  const auto end = platform::headless::RunHeadless(machine, script, [this] { return startup::ProgramStart(program); });
  // Set only when a failure ended the run; after any other ending it keeps its earlier value,
  // empty in a fresh StartupRun.
  if (end.how == End::kFailure) fatal = end.failure_number;
  return end.how;
}

std::string StartupRun::Row(int row) const { return platform::headless::RowText(machine.platform.screen, row); }

bool StartupRun::ShowsSuiteMenu() const { return Row(10).find(" Start-up Module ") != std::string::npos; }
bool StartupRun::ShowsFirstRunWindow() const { return Row(13).find(" Press <C> to continue! ") != std::string::npos; }

// Date, location, tees and ratings are fixed, so two courses differ only in identifier, name and
// mark.
course::CourseRecord Course(const std::string& id, const std::string& name, bool marked) {
  course::CourseRecord record;
  course::LSet(record.CourseId, course::kIdWidth, id);
  course::LSet(record.RecordDate, course::kDateWidth, "12-22-2026");
  course::LSet(record.CourseName, course::kNameWidth, name);
  course::LSet(record.CourseLocation, course::kLocationWidth, "BEAUFORT, SC");
  record.DeleteMark = marked ? "*" : " ";
  record.TeeCount = 6;
  record.Ratings = {68.8f, 70.1f, 71.4f, 72.0f, 73.3f, 74.6f};
  return record;
}

std::string RecordBytes(const course::CourseRecord& record) {
  const auto bytes = course::EncodeCourseRecord(record);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string CourseFileBytes(const std::vector<course::CourseRecord>& courses) {
  std::string bytes;
  for (const auto& record : courses) bytes += RecordBytes(record);
  return bytes;
}

std::vector<std::string> RecordsOf(const std::string& bytes) {
  std::vector<std::string> records;
  // With 113-byte records, 250 bytes give records at 0 and 113; one at 226 would need 339 bytes,
  // so the last 24 are dropped.
  for (std::size_t at = 0; at + course::kRecordLength <= bytes.size(); at += course::kRecordLength) {
    records.push_back(bytes.substr(at, course::kRecordLength));
  }
  return records;
}

// The offset counts from 0, so a string under 83 bytes is unmarked rather than read past its end.
bool IsMarked(const std::string& record) { return record.size() > 82 && record[82] == '*'; }

settings::SystemSettings ClubSettings() { return sample_club::DefaultClubSettings(); }

void WriteSettings(const std::string& folder, const settings::SystemSettings& values) {
  // Opened apart from any run's machine, so this write neither adds to that machine's operation
  // count nor meets its injected failures.
  const auto native_files = platform::OpenNativeFiles(folder);
  platform::FileSystem& files = *native_files;
  settings::WriteSettingsFile(files, values);
}

FolderFiles ClubFolderOf(const Courses& stored, const Courses& archived) {
  test_support::TempFolder folder;
  WriteSettings(folder.path());
  folder.Write("ITEM.002", CourseFileBytes(stored));
  folder.Write("ITEM.990", CourseFileBytes(archived));
  return FilesIn(folder.path());
}

FolderFiles FilesIn(const std::string& folder) {
  FolderFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The folder lock's own file is no file of the club's.
    if (entry.path().filename() == platform::kFolderLockFileName) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    // An empty file sets the stream's failbit here, yet str() still returns the empty string
    // wanted.
    bytes << in.rdbuf();
    files.emplace_back(entry.path().filename().string(), bytes.str());
  }
  // Directory order is unspecified; sorting pairs orders them by name first.
  std::sort(files.begin(), files.end());
  return files;
}

// An empty file gives an empty string, a missing one nullopt, so the two stay distinct.
std::optional<std::string> FileOf(const FolderFiles& files, const std::string& name) {
  for (const auto& [file, bytes] : files) {
    if (file == name) return bytes;
  }
  return std::nullopt;
}

CleanRun CleanCourseRun(const FolderFiles& before, const std::string& script) {
  test_support::TempFolder folder;
  LayOut(folder.path(), before);
  CourseRun run(folder.path());
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
  EXPECT_EQ(run.Run(script), End::kScriptEnded) << script;
  return {FilesIn(folder.path()), run.machine.files.operations()};
}

// Replaces files of the same name but removes no others, so only an empty folder ends up exactly
// as listed.
void LayOut(const std::string& folder, const FolderFiles& files) {
  for (const auto& [name, bytes] : files) {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
}

testing::AssertionResult SameFiles(const FolderFiles& now, const FolderFiles& wanted) {
  auto names = [](const FolderFiles& files) {
    std::string text;
    for (const auto& [name, bytes] : files) text += " " + name + " (" + std::to_string(bytes.size()) + " bytes)";
    return text;
  };
  // Equal counts also keep wanted[i] in range below.
  if (now.size() != wanted.size()) {
    return testing::AssertionFailure() << "files" << names(now) << ", wanted" << names(wanted);
  }
  for (std::size_t i = 0; i < now.size(); ++i) {
    const auto& [name, bytes] = now[i];
    const auto& [wanted_name, wanted_bytes] = wanted[i];
    if (name != wanted_name) return testing::AssertionFailure() << "files" << names(now) << ", wanted" << names(wanted);
    if (bytes != wanted_bytes) {
      // Given both ends, mismatch stops at the shorter content: "ABC" against "ABCD" reports byte
      // 3, counted from 0.
      const auto differ = std::mismatch(bytes.begin(), bytes.end(), wanted_bytes.begin(), wanted_bytes.end());
      return testing::AssertionFailure() << name << " holds " << bytes.size() << " bytes, wanted "
                                         << wanted_bytes.size() << ", first difference at byte "
                                         << (differ.first - bytes.begin());
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace robustness_test
