// The course and start-up programs on Windows' own files when the files refuse them: a
// course file with the read-only attribute, and a drive that is full under a purge and
// under the first run's settings write. Each real failure
// must bring the same screen as the failure of the same number injected at the same
// file operation, which the robustness tests check on every machine, and it must leave
// the files as they were, or, for a purge, at a stage from which the next start
// restores every course.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/headless/screen_text.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace windows_bad_input_test {
namespace {

using robustness_test::ClubFolderOf;
using robustness_test::Course;
using robustness_test::CourseRun;
using robustness_test::End;
using robustness_test::FilesIn;
using robustness_test::FolderFiles;
using robustness_test::LayOut;
using robustness_test::SameFiles;
using robustness_test::StartupRun;

const std::vector<course::CourseRecord> kStored = {Course("3", "CHARLIE", true), Course("2", "BRAVO"),
                                                   Course("4", "DELTA"), Course("1", "ALPHA", true)};
const std::vector<course::CourseRecord> kArchived = {Course("0", "ZULU", true)};

struct Operation {
  const char* name;
  std::string script;  // from the start to the main menu after the operation
};

void PrintTo(const Operation& operation, std::ostream* out) { *out << operation.name; }

const Operation kAdd{"Add", "CAA5{Enter}ECHO{Enter}FIFTH TOWN{Enter}Yx"};
const Operation kMark{"Mark", "CB{PgDn}MQ"};
const Operation kChange{"Change", "CC2{Enter}N{Enter}BRAVO TWO{Enter}{Enter}S"};
const Operation kCorrect{"Correct", "CR2{Enter}R3{Enter}72{Enter}YS"};
const Operation kPurge{"Purge", "CDDx"};

// The screen, the ending and the files of a run stopped at the first key wait after a
// failure was shown (or wherever the program ended).
struct Outcome {
  End end{};
  pc::Page screen;
  int operations = 0;  // file operations, the failing one the last
};

// Whether the program shows a failure: the course program's " F L A S H " window, the
// start-up program's error box.
bool FailureShown(const CourseRun& run) { return run.FlashNumber().has_value(); }
bool FailureShown(const StartupRun& run) { return run.Row(10).find(" detected error #: ") != std::string::npos; }

template <typename Run>
Outcome RunUntilFailureShown(const std::string& folder, const std::string& script,
                             std::optional<int> injected_at = std::nullopt, int injected = 0) {
  Run run(folder);
  if (injected_at) {
    run.machine.FailOperation(*injected_at, injected);
  } else {
    run.machine.hooks.stop_at_key_wait = [&run] { return FailureShown(run); };
  }
  const End end = run.Run(script);
  return {end, run.machine.platform.screen.page(0), run.machine.files.operations()};
}

std::string TextOf(const pc::Page& page) {
  std::string text;
  for (std::size_t at = 0; at < page.size(); ++at) {
    text += static_cast<char>(page[at].character);
    if ((at + 1) % pc::kScreenColumns == 0) text += '\n';
  }
  return text;
}

// The real failure against the same failure injected, in a fresh copy of the folder on
// the usual disk, at one of the operations the real run made: the one after which the
// run made as many operations as the real one, taking back what it had under way.
template <typename Run>
void ExpectSameAsInjected(const Outcome& real, const FolderFiles& before, const std::string& script, int number) {
  ASSERT_EQ(real.end, End::kScriptEnded) << "the failure was never shown";
  std::string shown;
  for (int nth = 1; nth <= real.operations; ++nth) {
    test_support::TempFolder copy;
    LayOut(copy.path(), before);
    const Outcome injected = RunUntilFailureShown<Run>(copy.path(), script, nth, number);
    if (injected.end != End::kScriptEnded || injected.operations != real.operations) continue;
    if (injected.screen == real.screen) return;
    shown +=
        "injected " + std::to_string(number) + " at operation " + std::to_string(nth) + ":\n" + TextOf(injected.screen);
  }
  ADD_FAILURE() << "real failure:\n" << TextOf(real.screen) << shown;
}

std::vector<std::string> EveryCourseOf(const FolderFiles& files) {
  std::vector<std::string> courses =
      robustness_test::RecordsOf(robustness_test::FileOf(files, "ITEM.002").value_or("") +
                                 robustness_test::FileOf(files, "ITEM.990").value_or(""));
  std::sort(courses.begin(), courses.end());
  return courses;
}

// A folder's read-only attribute stops no writer on Windows, so the file carries it.
void SetReadOnly(const std::string& path, bool read_only) {
  const std::wstring wide(path.begin(), path.end());
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), read_only ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
}

class ReadOnlyCourseFile : public ::testing::TestWithParam<Operation> {};

TEST_P(ReadOnlyCourseFile, ShowsFailure70AsInjectedAndChangesNoFile) {
  const FolderFiles before = ClubFolderOf(kStored, kArchived);
  test_support::TempFolder folder;
  LayOut(folder.path(), before);
  const std::string course_file = folder.PathOf("ITEM.002");
  SetReadOnly(course_file, true);
  {
    const std::wstring wide(course_file.begin(), course_file.end());
    HANDLE writer = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD error = GetLastError();
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    ASSERT_EQ(writer, INVALID_HANDLE_VALUE)
        << "the attribute stops no writer here: " << GetFileAttributesW(wide.c_str());
    ASSERT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  const Outcome real = RunUntilFailureShown<CourseRun>(folder.path(), GetParam().script);
  SetReadOnly(course_file, false);
  ExpectSameAsInjected<CourseRun>(real, before, GetParam().script, pc::error::kPermissionDenied);
  EXPECT_TRUE(SameFiles(FilesIn(folder.path()), before));
}

INSTANTIATE_TEST_SUITE_P(Operations, ReadOnlyCourseFile, ::testing::Values(kAdd, kMark, kChange, kCorrect, kPurge),
                         [](const auto& test) { return std::string(test.param.name); });

// The small drive the test's runner provides (a memory disk of a few pages behind a
// drive letter), if it could make one.
std::string SmallDrive() {
  const char* drive = std::getenv("TEEWISE_SMALL_DRIVE");
  return drive != nullptr ? drive : "";
}

// Fills the drive: a file grown until the drive takes not one byte more.
void FillDrive(const std::string& folder) {
  std::ofstream filler(folder + "/filler", std::ios::binary);
  const std::string page(4096, 'F');
  while (filler.write(page.data(), static_cast<std::streamsize>(page.size())) && filler.flush()) {
  }
  filler.clear();
  while (filler.put('F') && filler.flush()) {
  }
}

// A purge onto a full drive: its work file finds no room. The copy that failed leaves
// the course file whole; what the archive took is sorted out by the next start.
TEST(FullDrive, APurgeShowsFailure61AsInjectedAndTheNextStartKeepsEveryCourse) {
  if (SmallDrive().empty()) GTEST_SKIP() << "no small drive: the runner could not mount a memory disk here";
  const FolderFiles before = ClubFolderOf(kStored, kArchived);
  test_support::TempFolder folder(SmallDrive());
  LayOut(folder.path(), before);
  FillDrive(folder.path());
  const Outcome real = RunUntilFailureShown<CourseRun>(folder.path(), kPurge.script);
  ExpectSameAsInjected<CourseRun>(real, before, kPurge.script, pc::error::kDiskFull);
  std::filesystem::remove(folder.PathOf("filler"));
  {
    CourseRun next(folder.path());
    ASSERT_EQ(next.Run(""), End::kScriptEnded);
    EXPECT_TRUE(next.ShowsMainMenu()) << next.Row(2);
  }
  EXPECT_EQ(EveryCourseOf(FilesIn(folder.path())), EveryCourseOf(before));
}

// The start-up program's first run onto a full drive: the accepted review's write finds
// no room, the error box shows, and neither the settings nor a piece of them is left.
TEST(FullDrive, TheSettingsWriteShowsFailure61AsInjectedAndLeavesNoFile) {
  if (SmallDrive().empty()) GTEST_SKIP() << "no small drive: the runner could not mount a memory disk here";
  const std::string setup = "C{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}G{Enter}{Enter}{Enter}K{Enter}Y";
  test_support::TempFolder folder(SmallDrive());
  FillDrive(folder.path());
  const Outcome real = RunUntilFailureShown<StartupRun>(folder.path(), setup);
  ExpectSameAsInjected<StartupRun>(real, {}, setup, pc::error::kDiskFull);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : FilesIn(folder.path())) names.push_back(name);
  EXPECT_EQ(names, std::vector<std::string>{"filler"});
}

}  // namespace
}  // namespace windows_bad_input_test
