// The Win32 files reach the disk in the order a power cut needs, seen at their Win32
// calls: the settings' new file is flushed whole before it is renamed over the old one,
// the purge flushes its work file and the archive before the course file's names change,
// and a record write flushed at every write is on the disk when it returns.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/course_program.h"
#include "course/program_start.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/headless_run.h"
#include "platform/headless/screen_text.h"
#include "platform/windows/files.h"
#include "platform/windows/text.h"
#include "settings/settings.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::windows::Win32FileCalls;
using platform::windows::Win32FileSystem;
using test_support::TempFolder;

// A file as Win32 knows it whatever its name: a rename keeps its index. Every file of a
// test is in its one folder, on one volume; Wine gives a handle whose file was renamed
// no volume serial number.
struct FileKey {
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileKey&) const = default;
};

struct FileState {
  FileKey key;
  std::int64_t length = -1;  // -1: no file (a folder's flush)
};

std::optional<FileState> StateOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information)) return std::nullopt;
  FileState state{{information.nFileIndexHigh, information.nFileIndexLow}};
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    state.length = (std::int64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
  }
  return state;
}

std::optional<FileState> StateOf(const std::wstring& path) {
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  auto state = StateOf(handle);
  CloseHandle(handle);
  return state;
}

std::string LastPart(const std::wstring& path) {
  return platform::windows::Narrow(path.substr(path.find_last_of(L"\\/") + 1));
}

// The counting double: the real calls, each noted first with the file it is about and
// that file's length then.
class CallLedger {
 public:
  struct Call {
    bool flush = false;  // else a rename
    std::optional<FileState> file;
    std::string to;  // a rename's new name, the last part of its path
    std::string text;
  };

  Win32FileCalls Calls() {
    return {[this](void* handle) {
              const auto state = StateOf(handle);
              calls_.push_back({true, state, "", "flush of a file of " + LengthText(state)});
              return static_cast<int>(FlushFileBuffers(handle));
            },
            [this](const wchar_t* from, const wchar_t* to, unsigned long flags) {
              const auto state = StateOf(from);
              calls_.push_back({false, state, LastPart(to),
                                "rename " + LastPart(from) + " -> " + LastPart(to) + " of " + LengthText(state)});
              return static_cast<int>(MoveFileExW(from, to, flags));
            }};
  }

  const std::vector<Call>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }

  // The place of the last rename onto `name`, if there was one.
  std::optional<std::size_t> RenameOnto(const std::string& name) const {
    std::optional<std::size_t> found;
    for (std::size_t at = 0; at < calls_.size(); ++at) {
      if (!calls_[at].flush && calls_[at].to == name) found = at;
    }
    return found;
  }
  // The place of the first rename.
  std::optional<std::size_t> FirstRename() const {
    for (std::size_t at = 0; at < calls_.size(); ++at) {
      if (!calls_[at].flush) return at;
    }
    return std::nullopt;
  }
  // Whether `file` was flushed at the length it has in `file` before call `before`.
  bool FlushedBefore(const FileState& file, std::size_t before) const {
    for (std::size_t at = 0; at < before && at < calls_.size(); ++at) {
      const Call& call = calls_[at];
      if (call.flush && call.file && call.file->key == file.key && call.file->length == file.length) return true;
    }
    return false;
  }
  // Whether the file renamed onto `name` was flushed before, at the length it had there.
  bool RenamedOntoFlushed(const std::string& name) const {
    const auto rename = RenameOnto(name);
    return rename && calls_[*rename].file && FlushedBefore(*calls_[*rename].file, *rename);
  }

  std::string Text() const {
    std::string text;
    for (const Call& call : calls_) text += call.text + "\n";
    return text;
  }

 private:
  static std::string LengthText(const std::optional<FileState>& state) {
    if (!state) return "no file";
    const std::string key = " (file " + std::to_string(state->key.high) + ":" + std::to_string(state->key.low) + ")";
    return (state->length < 0 ? "a folder" : std::to_string(state->length) + " bytes") + key;
  }

  std::vector<Call> calls_;
};

std::wstring WidePathOf(const TempFolder& folder, const std::string& name) {
  return std::filesystem::path(folder.PathOf(name)).wstring();
}

class Win32FileOrder : public ::testing::Test {
 protected:
  TempFolder folder;
  CallLedger ledger;
};

// The ledger itself: it tells a rename of a file written and not yet flushed from one
// whose data was flushed first.
TEST_F(Win32FileOrder, TheLedgerTellsARenameBeforeTheFlushFromOneAfter) {
  Win32FileSystem files(folder.path(), ledger.Calls());
  const std::vector<std::uint8_t> record(8, 'a');
  const int early = files.CreateRecords("EARLY.DAT", 8, platform::Flushing::kOnFlush);
  files.WriteRecord(early, 1, record);
  files.Rename("EARLY.DAT", "EARLY.NEW");
  files.Flush(early);
  EXPECT_FALSE(ledger.RenamedOntoFlushed("EARLY.NEW")) << ledger.Text();
  const int late = files.CreateRecords("LATE.DAT", 8, platform::Flushing::kOnFlush);
  files.WriteRecord(late, 1, record);
  files.Flush(late);
  files.WriteRecord(late, 2, record);
  files.Rename("LATE.DAT", "LATE.NEW");
  EXPECT_FALSE(ledger.RenamedOntoFlushed("LATE.NEW")) << "flushed before its last write\n" << ledger.Text();
  files.Flush(late);
  files.Rename("LATE.NEW", "LATE.END");
  EXPECT_TRUE(ledger.RenamedOntoFlushed("LATE.END")) << ledger.Text();
}

// The new settings are whole on the disk before their name takes the old ones' place: a
// power cut leaves the old settings or the new, never a file cut short.
TEST_F(Win32FileOrder, TheSettingsFileIsFlushedWholeBeforeItsRename) {
  Win32FileSystem files(folder.path(), ledger.Calls());
  for (const bool replacing : {false, true}) {
    SCOPED_TRACE(replacing ? "over the old settings" : "the first settings");
    ledger.Clear();
    settings::WriteSettingsFile(files, robustness_test::ClubSettings());
    ASSERT_TRUE(ledger.RenameOnto(settings::kSettingsFileName)) << ledger.Text();
    EXPECT_TRUE(ledger.RenamedOntoFlushed(settings::kSettingsFileName)) << ledger.Text();
    const auto written = StateOf(WidePathOf(folder, settings::kSettingsFileName));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->length, static_cast<std::int64_t>(folder.Read(settings::kSettingsFileName).size()));
    EXPECT_EQ(ledger.calls()[*ledger.RenameOnto(settings::kSettingsFileName)].file->length, written->length);
  }
  EXPECT_TRUE(settings::ReadSettings(files) == robustness_test::ClubSettings());
}

// The purge's new course file (its work file) and the archive are flushed with every
// record they were given before the course file's names change.
TEST_F(Win32FileOrder, ThePurgeFlushesItsNewCourseFileAndTheArchiveBeforeTheRenames) {
  using robustness_test::Course;
  robustness_test::LayOut(folder.path(), robustness_test::ClubFolderOf(
                                             {Course("2", "BRAVO"), Course("1", "ALPHA", true), Course("3", "CHARLIE")},
                                             {Course("0", "ZULU", true)}));
  platform::headless::HeadlessMachine machine(std::make_unique<Win32FileSystem>(folder.path(), ledger.Calls()));
  course::CourseProgram program(machine.platform);
  const auto end = platform::headless::RunHeadless(machine, "CDD", [&] { return course::ProgramStart(program); });
  ASSERT_EQ(end.how, platform::headless::Ending::kScriptEnded);
  EXPECT_EQ(platform::headless::RowText(machine.platform.screen, 10).find(" Press any key to continue."), 15u);
  EXPECT_EQ(robustness_test::RecordsOf(folder.Read("ITEM.002")).size(), 2u);
  EXPECT_EQ(robustness_test::RecordsOf(folder.Read("ITEM.990")).size(), 2u);

  ASSERT_TRUE(ledger.RenameOnto("ITEM.002")) << ledger.Text();
  EXPECT_TRUE(ledger.RenamedOntoFlushed("ITEM.002")) << ledger.Text();
  const auto first_rename = ledger.FirstRename();
  const auto archive = StateOf(WidePathOf(folder, "ITEM.990"));
  ASSERT_TRUE(first_rename && archive);
  EXPECT_EQ(archive->length, 2 * 113);
  EXPECT_TRUE(ledger.FlushedBefore(*archive, *first_rename)) << ledger.Text();
}

TEST_F(Win32FileOrder, ARecordWriteFlushedAtOnceIsFlushedBeforeItReturns) {
  Win32FileSystem files(folder.path(), ledger.Calls());
  const int file = files.OpenRecords("ITEM.002", 8);
  for (const auto& [number, fill] : {std::pair{1, 'a'}, std::pair{2, 'b'}, std::pair{1, 'c'}}) {
    ledger.Clear();
    files.WriteRecord(file, number, std::vector<std::uint8_t>(8, static_cast<std::uint8_t>(fill)));
    const auto now = StateOf(WidePathOf(folder, "ITEM.002"));
    ASSERT_TRUE(now);
    EXPECT_TRUE(ledger.FlushedBefore(*now, ledger.calls().size())) << "record " << number << "\n" << ledger.Text();
  }
  files.CloseAll();
  EXPECT_EQ(folder.Read("ITEM.002"),
            "cccccccc"
            "bbbbbbbb");
}

}  // namespace
