// The Win32 files: records by number byte for byte, the DOS failure numbers, rename that
// never replaces, the atomic replace, and the one-writer lock between two holders.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/windows/failures.h"
#include "platform/windows/files.h"
#include "platform/windows/text.h"
#include "tests/support/failure_number.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::windows::Win32FileSystem;
using test_support::FailureNumberOf;
using test_support::TempFolder;
namespace error = pc::error;

// Length of a record in bytes. Records are numbered from 1 and lie end to end, so record 2 takes
// bytes 113 to 225, and two records make a file of 226 bytes.
constexpr int kRecord = 113;
using test_support::AsText;
using test_support::Bytes;

// Fixes the length so that the tests vary only the seed. The seed is how a test tells which write
// a record came from.
Bytes MakeRecord(int seed) { return test_support::MakeRecord(seed, kRecord); }

class Win32FilesTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Built from folder.path(), so it must stay declared after folder. Members are destroyed in
  // reverse order, which means this object is gone before the folder it works in.
  Win32FileSystem files{folder.path()};
};

TEST_F(Win32FilesTest, RecordsGoToTheFileAndComeBackByteForByte) {
  const int file = files.OpenRecords("ITEM.002", kRecord);
  files.WriteRecord(file, 1, MakeRecord(1));
  files.WriteRecord(file, 2, MakeRecord(2));
  // Writes over record 1 once record 2 exists. The length below must stay at two records, and
  // record 2 must keep its own bytes.
  files.WriteRecord(file, 1, MakeRecord(3));
  EXPECT_EQ(files.Length(file), 2 * kRecord);
  Bytes back(kRecord);
  files.ReadRecord(file, 2, back);
  EXPECT_EQ(back, MakeRecord(2));
  // No count is passed to ReadRecords: the buffer's size gives it, here 226 / 113 = 2 records.
  Bytes both(std::size_t{2} * kRecord);
  files.ReadRecords(file, 1, both);
  EXPECT_EQ(AsText(both), AsText(MakeRecord(3)) + AsText(MakeRecord(2)));
  // The next check reads the file by way of the folder helper instead of this object, so the open
  // record files are closed first.
  files.CloseAll();
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(3)) + AsText(MakeRecord(2)));
}

TEST_F(Win32FilesTest, TruncateCutsTheFileBackAndTheNextAppendFollowsTheCut) {
  const int file = files.OpenRecords("ITEM.002", kRecord);
  for (int n = 1; n <= 3; ++n) files.WriteRecord(file, n, MakeRecord(n));
  // The second argument is a length in bytes and not a record number: of the 339 bytes written,
  // the first 113 stay, which is record 1.
  files.Truncate(file, kRecord);
  EXPECT_EQ(files.Length(file), kRecord);
  // Record 2 begins at byte 113, exactly at the cut, so this write makes the file grow again to
  // 226 bytes. Nothing of the old records 2 and 3 may show behind it.
  files.WriteRecord(file, 2, MakeRecord(7));
  files.CloseAll();
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(1)) + AsText(MakeRecord(7)));
}

TEST_F(Win32FilesTest, ReadsAndRecordNumbersOutsideTheFileFailWithTheirNumbers) {
  const int file = files.OpenRecords("ITEM.002", kRecord);
  files.WriteRecord(file, 1, MakeRecord(1));
  Bytes back(kRecord);
  // One byte short of a record, so it serves two cases: the wrong length for a single record, and
  // not a whole number of records for several.
  Bytes shorter(kRecord - 1);
  // Room for two records where the file holds one: the read starts inside the file and ends beyond
  // it, and must fail as a whole with the number for reading past the end.
  Bytes two(std::size_t{2} * kRecord);
  struct Case {
    const char* what;
    std::function<void()> action;
    int number;
  };
  // The actions capture by reference and run only in the loop below, so the buffers and the file
  // number must live until then. The cases share one open file holding a single record, which
  // makes record 2 the first one past the end.
  const Case cases[] = {
      {"past the end", [&] { files.ReadRecord(file, 2, back); }, pc::error::kInputPastEnd},
      {"record 0", [&] { files.ReadRecord(file, 0, back); }, pc::error::kBadRecordNumber},
      {"write record 0", [&] { files.WriteRecord(file, 0, MakeRecord(1)); }, pc::error::kBadRecordNumber},
      {"other length", [&] { files.ReadRecord(file, 1, shorter); }, pc::error::kBadRecordLength},
      {"records together past the end", [&] { files.ReadRecords(file, 1, two); }, pc::error::kInputPastEnd},
      {"records together, not a whole number", [&] { files.ReadRecords(file, 1, shorter); },
       pc::error::kBadRecordLength},
      {"unknown file", [&] { files.Length(file + 99); }, pc::error::kBadFileNumber},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureNumberOf(c.action), c.number) << c.what;
}

TEST_F(Win32FilesTest, MissingFilesFoldersAndAFolderInPlaceOfAFileGetTheirNumbers) {
  // The folder takes the name of a record file, so opening that name meets something that exists
  // but is no file. ITEM.003 is never made and stands for the missing file.
  std::filesystem::create_directory(folder.PathOf("ITEM.002"));
  struct Case {
    const char* what;
    std::function<void()> action;
    int number;
  };
  // A missing file and a missing folder on the way to it have different numbers. In the last case
  // the constructor itself must fail, so the object is made inside the action.
  const Case cases[] = {
      {"missing text", [&] { files.ReadText("ITEM.003", platform::kWholeFile); }, pc::error::kFileNotFound},
      {"missing delete", [&] { files.Remove("ITEM.003"); }, pc::error::kFileNotFound},
      {"missing subfolder", [&] { files.OpenRecords("NONE/ITEM.002", kRecord); }, pc::error::kPathNotFound},
      {"folder as records", [&] { files.OpenRecords("ITEM.002", kRecord); }, pc::error::kPathFileAccessError},
      {"missing club folder", [&] { Win32FileSystem none(folder.PathOf("NONE")); }, pc::error::kPathNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureNumberOf(c.action), c.number) << c.what;
}

TEST_F(Win32FilesTest, RenameMovesAFileButNeverReplacesOne) {
  folder.Write("ITEM.002", "courses");
  folder.Write("ITEM.990", "archive");
  // Both names exist here. The refusal must come before either file is touched, which the two
  // reads below check.
  EXPECT_EQ(FailureNumberOf([&] { files.Rename("ITEM.002", "ITEM.990"); }), pc::error::kFileAlreadyExists);
  EXPECT_EQ(folder.Read("ITEM.002"), "courses");
  EXPECT_EQ(folder.Read("ITEM.990"), "archive");
  files.Rename("ITEM.002", "ITEM.001");
  EXPECT_FALSE(files.Exists("ITEM.002"));
  EXPECT_EQ(folder.Read("ITEM.001"), "courses");
}

TEST_F(Win32FilesTest, ReplaceTextReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  // Longer than the new text, so any old bytes left behind the new ones would show up in the
  // comparison.
  folder.Write("ITEM.003", std::string(500, 'x'));
  // The line ending and the 0x1A byte must come back as they went in: nothing is translated, and
  // 0x1A does not end the text early.
  files.ReplaceText("ITEM.003", "new\r\nsettings\x1A", 0640);
  EXPECT_EQ(files.ReadText("ITEM.003", platform::kWholeFile), "new\r\nsettings\x1A");
  int names = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names += entry.exists() ? 1 : 0;
  EXPECT_EQ(names, 1);
}

// Nothing is read or written through a name that stands for no plain file: a folder, a
// device, or a link that another user of the folder planted there. A club file with a
// second name (a hard link) is refused under either name: our writes would reach the
// file that the other name stands for.
TEST_F(Win32FilesTest, ANameOfNoPlainFileIsRefusedWith75InEveryOperation) {
  std::filesystem::create_directory(folder.PathOf("ITEM.002"));
  folder.Write("TARGET", "elsewhere");
  folder.Write("ITEM.004", "courses");
  // The new name comes first and the existing file second. The assertion stops the test here on
  // failure, since the checks of ITEM.004 and SECOND mean nothing without the link.
  ASSERT_TRUE(CreateHardLinkW(std::filesystem::path(folder.PathOf("SECOND")).c_str(),
                              std::filesystem::path(folder.PathOf("ITEM.004")).c_str(), nullptr))
      << GetLastError();
  std::vector<std::string> names = {"ITEM.002", "NUL", "ITEM.004", "SECOND"};
  // Windows lets a user make a link only in developer mode, and Wine 8 says it made
  // one where it made nothing: the link is tried where it is there.
  CreateSymbolicLinkW(std::filesystem::path(folder.PathOf("ITEM.003")).c_str(), L"TARGET",
                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  if (folder.Exists("ITEM.003")) names.emplace_back("ITEM.003");
  struct Operation {
    const char* what;
    std::function<void(const std::string&)> action;
  };
  const Operation operations[] = {
      {"open records", [&](const std::string& name) { files.OpenRecords(name, kRecord); }},
      {"read text", [&](const std::string& name) { files.ReadText(name, platform::kWholeFile); }},
      {"replace text", [&](const std::string& name) { files.ReplaceText(name, "x", 0600); }},
      {"rename", [&](const std::string& name) { files.Rename(name, "ITEM.990"); }},
  };
  // The pairs run on the same files, so each refusal must also leave its name in place for the
  // next operation. A rename that went through would take the name away from the pairs after it.
  for (const std::string& name : names) {
    for (const Operation& operation : operations) {
      EXPECT_EQ(FailureNumberOf([&] { operation.action(name); }), pc::error::kPathFileAccessError)
          << operation.what << " " << name;
    }
  }
  // Remove is checked apart from the table, for the folder and for one name of the linked file.
  // The reads that follow show that both names still lead to the same text.
  for (const char* name : {"ITEM.002", "ITEM.004"}) {
    EXPECT_EQ(FailureNumberOf([&] { files.Remove(name); }), pc::error::kPathFileAccessError) << name;
  }
  EXPECT_EQ(folder.Read("TARGET"), "elsewhere");
  EXPECT_EQ(folder.Read("ITEM.004"), "courses");
  EXPECT_EQ(folder.Read("SECOND"), "courses");
  EXPECT_FALSE(folder.Exists("ITEM.990"));
}

TEST_F(Win32FilesTest, CreateRecordsWantsANewFileAndReadTextStopsAtItsLimit) {
  folder.Write("ITEM.991", "work");
  EXPECT_EQ(FailureNumberOf([&] { files.CreateRecords("ITEM.991", kRecord); }), pc::error::kFileAlreadyExists);
  const int file = files.CreateRecords("ITEM.992", kRecord);
  EXPECT_EQ(files.Length(file), 0);
  folder.Write("ITEM.003", "0123456789");
  struct Case {
    std::size_t limit;
    std::string read;
  };
  // A limit below the length cuts the text there, so 4 of the 10 characters give "0123". A limit
  // of 0 gives an empty text and no failure, and a limit equal to the length loses nothing.
  for (const Case& c :
       {Case{0, ""}, Case{4, "0123"}, Case{10, "0123456789"}, Case{platform::kWholeFile, "0123456789"}}) {
    EXPECT_EQ(files.ReadText("ITEM.003", c.limit), c.read) << c.limit;
  }
}

// The probe and the leftovers' removal touch the temporary files of the name asked for
// and nothing else; the folder's path is whole, for the user's eyes.
TEST_F(Win32FilesTest, TheReplaceProbeLeavesNothingAndLeftoversOfThatNameAlone) {
  files.ProbeReplace("ITEM.003");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  // The first two names have numbers on both sides of the last dot and must go. The third has a
  // letter where the second number belongs, and the fourth belongs to another file, so both must
  // stay.
  for (const char* name : {"ITEM.003.~12.0", "ITEM.003.~4194304.17", "ITEM.003.~12.x", "ITEM.002.~12.0"}) {
    folder.Write(name, "key");
  }
  files.RemoveReplaceLeftovers("ITEM.003");
  EXPECT_FALSE(folder.Exists("ITEM.003.~12.0"));
  EXPECT_FALSE(folder.Exists("ITEM.003.~4194304.17"));
  EXPECT_TRUE(folder.Exists("ITEM.003.~12.x"));
  EXPECT_TRUE(folder.Exists("ITEM.002.~12.0"));
  EXPECT_EQ(std::filesystem::path(files.FolderPath()), std::filesystem::absolute(folder.path()));
}

TEST(Win32FolderLockTest, ASecondHolderIsRefusedWith70UntilTheFirstIsGoneAndTheLockFileStays) {
  TempFolder folder;
  // Held by pointer so that the test can destroy this holder halfway through.
  auto first = std::make_unique<Win32FileSystem>(folder.path());
  Win32FileSystem second(folder.path());
  first->LockFolder();
  first->LockFolder();  // taking it again is harmless
  EXPECT_EQ(FailureNumberOf([&] { second.LockFolder(); }), pc::error::kPermissionDenied);
  // Destroying the holder must give the lock up without a call to ReleaseFolderLock.
  first.reset();
  EXPECT_EQ(FailureNumberOf([&] { second.LockFolder(); }), std::nullopt);
  // Here the lock is released while its holder lives on, so the third object below must get it
  // although the second still exists.
  second.ReleaseFolderLock();
  // Removed, it could be made anew and locked beside a program that still held the
  // old one.
  EXPECT_TRUE(folder.Exists(platform::kFolderLockFileName));
  EXPECT_EQ(folder.Read(platform::kFolderLockFileName), "");
  Win32FileSystem third(folder.path());
  EXPECT_EQ(FailureNumberOf([&] { third.LockFolder(); }), std::nullopt);
}

TEST(Win32FailureTableTest, Win32ErrorsBecomeTheirDosNumbers) {
  struct Case {
    DWORD code;
    int file;
    int printer;
  };
  // The same code can mean different things to a file and a printer: a full disk counts as out of
  // paper for the printer, while an out of paper code on a file is a plain device I/O error. A
  // changed mapping needs its row changed in both columns.
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, pc::error::kFileNotFound, pc::error::kDeviceIoError},
      {ERROR_CANT_RESOLVE_FILENAME, pc::error::kPathFileAccessError, pc::error::kDeviceIoError},
      {ERROR_PATH_NOT_FOUND, pc::error::kPathNotFound, pc::error::kDeviceIoError},
      {ERROR_ACCESS_DENIED, pc::error::kPermissionDenied, pc::error::kDeviceUnavailable},
      {ERROR_SHARING_VIOLATION, pc::error::kPermissionDenied, pc::error::kDeviceUnavailable},
      {ERROR_LOCK_VIOLATION, pc::error::kPermissionDenied, pc::error::kDeviceIoError},
      {ERROR_DISK_FULL, pc::error::kDiskFull, pc::error::kOutOfPaper},
      {ERROR_HANDLE_DISK_FULL, pc::error::kDiskFull, pc::error::kOutOfPaper},
      {ERROR_ALREADY_EXISTS, pc::error::kFileAlreadyExists, pc::error::kDeviceIoError},
      {ERROR_INVALID_NAME, pc::error::kBadFileName, pc::error::kDeviceIoError},
      {ERROR_NOT_READY, pc::error::kDiskNotReady, pc::error::kDeviceTimeout},
      {ERROR_CRC, pc::error::kDiskMediaError, pc::error::kDeviceIoError},
      {ERROR_OUT_OF_PAPER, pc::error::kDeviceIoError, pc::error::kOutOfPaper},
      {ERROR_GEN_FAILURE, pc::error::kDeviceIoError, pc::error::kDeviceFault},
      {ERROR_SEM_TIMEOUT, pc::error::kDeviceIoError, pc::error::kDeviceTimeout},
      {ERROR_BAD_NETPATH, pc::error::kPathNotFound, pc::error::kDeviceUnavailable},
      {ERROR_INVALID_FUNCTION, pc::error::kDeviceIoError, pc::error::kDeviceIoError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::windows::FileFailureFromWin32(c.code), c.file) << c.code;
    EXPECT_EQ(platform::windows::PrinterFailureFromWin32(c.code), c.printer) << c.code;
  }
}

}  // namespace

namespace {

// The folder lock holder built beside this test program.
std::wstring HolderPath() {
  // Long enough for the longest path Windows allows, so the result is not cut short. The returned
  // length leaves out the closing NUL, and the resize drops the unused rest.
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  // Keeps everything up to and including the last separator and puts the holder's name after it.
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"teewise_folder_lock_holder.exe";
}

TEST(Win32FolderLockTest, AnotherProcessHoldingItKeepsUsOutWith70UntilItIsKilled) {
  TempFolder folder;
  // The process number keeps two runs of this program at the same time from sharing an event.
  const std::wstring event_name = L"teewise-lock-held-" + std::to_wstring(GetCurrentProcessId());
  // Manual reset and not yet signalled: once the holder sets it, it stays set.
  HANDLE held = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
  ASSERT_NE(held, nullptr);
  // The paths are quoted because they may contain spaces. The event travels by name, since the
  // process below is started without inheriting handles.
  std::wstring command = L"\"" + HolderPath() + L"\" \"" + platform::windows::Wide(folder.path()) + L"\" " + event_name;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION holder{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant. With no program name given, it takes the program from the first quoted part.
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &holder));
  CloseHandle(holder.hThread);
  // The order matters: index 0 is the event. A holder that ends without signalling gives index 1,
  // so the assertion fails at once instead of waiting out the 60 seconds.
  const HANDLE either[2] = {held, holder.hProcess};
  ASSERT_EQ(WaitForMultipleObjects(2, either, FALSE, 60000), WAIT_OBJECT_0) << "the holder took no lock";

  Win32FileSystem files(folder.path());
  EXPECT_EQ(FailureNumberOf([&] { files.LockFolder(); }), pc::error::kPermissionDenied);
  // As a program is ended from the task manager: nothing of it runs any more.
  TerminateProcess(holder.hProcess, 9);
  // TerminateProcess returns before the process has ended. Without this wait the lock could still
  // be held when it is tried again below.
  WaitForSingleObject(holder.hProcess, INFINITE);
  CloseHandle(holder.hProcess);
  CloseHandle(held);
  // The same object that was refused above now gets the lock, so a refusal must leave it able to
  // try again.
  EXPECT_EQ(FailureNumberOf([&] { files.LockFolder(); }), std::nullopt);
  EXPECT_TRUE(folder.Exists(platform::kFolderLockFileName));
}

}  // namespace
