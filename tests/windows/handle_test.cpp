// The Windows handle that closes itself and the writes and flushes every Windows writer
// of the suite shares: what they give back is the error of the call that failed.

#include "platform/windows/handle.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/windows/text.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::windows::Handle;

// Asks Windows about the raw value without using the handle; the call fails once the handle is
// closed.
bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != 0;
}

HANDLE OpenFile(const std::string& path, DWORD access, DWORD disposition) {
  // Sharing for reading and writing lets a test open the same file a second time while its first
  // handle is still open.
  return CreateFileW(platform::windows::Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(Handle, ClosesWithItsScopeAndOnceAfterAMove) {
  test_support::TempFolder folder;
  // Kept outside the block so that the raw value can still be asked about after both owners are
  // gone.
  HANDLE raw = INVALID_HANDLE_VALUE;
  {
    Handle first(OpenFile(folder.PathOf("data"), GENERIC_WRITE, CREATE_NEW));
    raw = first.get();
    ASSERT_TRUE(first.valid());
    Handle second(std::move(first));
    EXPECT_FALSE(first.valid());  // NOLINT(bugprone-use-after-move): a moved handle holds none
    EXPECT_EQ(second.get(), raw);
    EXPECT_TRUE(IsOpen(raw));
  }
  EXPECT_FALSE(IsOpen(raw));
}

TEST(Handle, WritesAndFlushesSayTheErrorOfTheirFailure) {
  test_support::TempFolder folder;
  {
    const Handle file(OpenFile(folder.PathOf("data"), GENERIC_READ | GENERIC_WRITE, CREATE_NEW));
    const Handle reading(OpenFile(folder.PathOf("data"), GENERIC_READ, OPEN_EXISTING));
    const std::uint8_t record[] = {'R', 'E', 'C'};
    struct Case {
      const char* what;
      DWORD result;
      DWORD error;
    };
    // The calls run in this order while the table is built, and the bytes at the end depend on it:
    // "ABCDEF" goes out in parts of at most 4 bytes, then "REC" at offset 2 replaces "CDE",
    // leaving "ABRECF". A result of 0 means success.
    const Case cases[] = {
        {"a write in small parts", platform::windows::WriteAll(file.get(), "ABCDEF", 4), 0},
        {"a write at an offset", platform::windows::WriteAllAt(file.get(), record, sizeof record, 2), 0},
        {"the data's flush", platform::windows::FlushData(file.get()), 0},
        {"a write to a file open for reading", platform::windows::WriteAll(reading.get(), "X"), ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.error) << c.what;
  }
  std::ifstream in(folder.PathOf("data"), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "ABRECF");
}

}  // namespace
