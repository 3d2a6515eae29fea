/*
 * Drives PosixFileSystem against real temporary folders and checks the outcome on disk through a
 * second way in, the folder helper or plain system calls. Opening gives a file number, the record
 * calls take that number with a record number counted from 1, and a refusal is caught by
 * FailureNumberOf, which gives nullopt when nothing failed. What belongs to the whole process is
 * kept from leaking into later tests: the umask is put back by a scope, while size limits and a
 * change of user happen in a child process. The later tests plant links, pipes and folders under a
 * data file's name.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/posix/files.h"
#include "tests/support/failure_number.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::posix::PosixFileSystem;
using test_support::FailureNumberOf;
using test_support::RunInChild;
using test_support::TempFolder;

// Length in bytes of the records used here. Record n starts at (n - 1) * 113, so record 3 covers
// the bytes from 226 up to 339.
constexpr int kRecord = 113;
// A read limit no file of these tests reaches.
constexpr std::size_t kWhole = std::size_t{1} << 20;
using test_support::AsText;
using test_support::Bytes;

Bytes MakeRecord(int seed) { return test_support::MakeRecord(seed, kRecord); }

// Gives the names in a folder without "." and "..". Comparing the whole set is what shows up a
// temporary file left behind. A folder that cannot be listed gives an empty set, the same as an
// empty one.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return names;
  while (dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(listing);
  return names;
}

// Gives -1 when the path cannot be looked up, so a missing file is not mistaken for an empty one.
off_t SizeOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

// Sets the umask for one test and puts the old one back.
class UmaskScope {
 public:
  // umask() hands back the mask it replaces, which is the one way to learn it without a second
  // call. The mask belongs to the whole process, so the destructor must restore it even when an
  // ASSERT leaves the test early.
  explicit UmaskScope(mode_t mask) : old_(umask(mask)) {}
  ~UmaskScope() { umask(old_); }

 private:
  mode_t old_;
};

class FilesTest : public ::testing::Test {
 protected:
  // Declared before the file system because members are built in this order: the folder must exist
  // when its path is opened, and it is destroyed last, after the files in it are closed.
  TempFolder folder;
  PosixFileSystem files{folder.path()};
};

TEST_F(FilesTest, RecordsGoToTheFileAndComeBackByteForByte) {
  int file = files.OpenRecords("ITEM.002", kRecord);
  files.WriteRecord(file, 1, MakeRecord(1));
  files.WriteRecord(file, 2, MakeRecord(2));

  // Read from disk while the file is still open and not flushed, so a written record may not
  // linger in a buffer of the process.
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(1)) + AsText(MakeRecord(2)));
  Bytes read(kRecord);
  // Record 2 is read before record 1: the place comes from the record number, not from where the
  // last call stopped.
  files.ReadRecord(file, 2, read);
  EXPECT_EQ(read, MakeRecord(2));
  files.ReadRecord(file, 1, read);
  EXPECT_EQ(read, MakeRecord(1));
}

TEST_F(FilesTest, OpenCreatesAMissingFileEmpty) {
  int file = files.OpenRecords("ITEM.990", kRecord);
  EXPECT_TRUE(folder.Exists("ITEM.990"));
  EXPECT_EQ(files.Length(file), 0);
  EXPECT_EQ(folder.Read("ITEM.990"), "");
}

TEST_F(FilesTest, RecordsOfAnExistingFileAreReadInPlace) {
  folder.Write("ITEM.002", AsText(MakeRecord(7)) + AsText(MakeRecord(8)));
  int file = files.OpenRecords("ITEM.002", kRecord);
  // Length counts bytes, not records: two records are 226.
  EXPECT_EQ(files.Length(file), 2 * kRecord);
  Bytes read(kRecord);
  files.ReadRecord(file, 2, read);
  EXPECT_EQ(read, MakeRecord(8));
}

TEST_F(FilesTest, WritingOnePastTheLastLengthensByExactlyOneRecord) {
  int file = files.OpenRecords("ITEM.002", kRecord);
  files.WriteRecord(file, 1, MakeRecord(1));
  files.WriteRecord(file, 2, MakeRecord(2));
  ASSERT_EQ(files.Length(file), 2 * kRecord);

  // Record 3 starts at 226, exactly the present end, so the file grows to 339 bytes with no gap.
  files.WriteRecord(file, 3, MakeRecord(3));
  EXPECT_EQ(files.Length(file), 3 * kRecord);
  files.WriteRecord(file, 2, MakeRecord(9));  // an overwrite lengthens nothing
  EXPECT_EQ(files.Length(file), 3 * kRecord);
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(1)) + AsText(MakeRecord(9)) + AsText(MakeRecord(3)));
}

TEST_F(FilesTest, ReadingWhollyOrPartlyPastTheEndIsFailure62) {
  // Two whole records and the first 50 bytes of a third.
  folder.Write("ITEM.002", AsText(MakeRecord(1)) + AsText(MakeRecord(2)) + AsText(MakeRecord(3)).substr(0, 50));
  // The file has 276 bytes. Record 3 would need those up to 339 and record 4 starts at 339, so one
  // read comes up short and the other finds nothing; both must count as past the end.
  int file = files.OpenRecords("ITEM.002", kRecord);
  Bytes read(kRecord);
  EXPECT_EQ(FailureNumberOf([&] { files.ReadRecord(file, 3, read); }), 62);  // partly
  EXPECT_EQ(FailureNumberOf([&] { files.ReadRecord(file, 4, read); }), 62);  // wholly
  // A good read after two refused ones shows that a failure does not spoil the open file.
  EXPECT_EQ(FailureNumberOf([&] { files.ReadRecord(file, 2, read); }), std::nullopt);
  EXPECT_EQ(read, MakeRecord(2));
}

// Several records in one read: their bytes in file order from the first asked for;
// one past the end fails the whole read, a size not a whole number of records too.
TEST_F(FilesTest, RecordsReadTogetherComeBackInFileOrderOrFailAsOneWould) {
  // Three whole records and 50 bytes of a fourth: 389 bytes.
  folder.Write("ITEM.002", AsText(MakeRecord(1)) + AsText(MakeRecord(2)) + AsText(MakeRecord(3)) +
                               AsText(MakeRecord(4)).substr(0, 50));
  const int file = files.OpenRecords("ITEM.002", kRecord);
  struct Case {
    std::int64_t first;
    std::size_t size;
    std::optional<int> failure;
    std::string bytes;
  };
  constexpr std::size_t record = kRecord;
  // The buffer's size tells how many records are wanted. From record 2, three records cover the
  // bytes from 113 to 452, past the 389 there are, so the read fails although two of them are
  // whole. Record 5 starts at 452. Sizes of 225 and 0 are refused as a wrong length, 59, before
  // the end of the file matters.
  const Case cases[] = {
      {1, 3 * record, std::nullopt, AsText(MakeRecord(1)) + AsText(MakeRecord(2)) + AsText(MakeRecord(3))},
      {2, 2 * record, std::nullopt, AsText(MakeRecord(2)) + AsText(MakeRecord(3))},
      {3, record, std::nullopt, AsText(MakeRecord(3))},
      {2, 3 * record, 62, ""},  // the last partly past the end
      {5, record, 62, ""},      // wholly past it
      {0, 2 * record, 63, ""},
      {1, 2 * record - 1, 59, ""},
      {1, 0, 59, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.size) + " bytes");
    Bytes read(c.size);
    EXPECT_EQ(FailureNumberOf([&] { files.ReadRecords(file, c.first, read); }), c.failure);
    // After a failure nothing is promised about the buffer, so its bytes are compared for the good
    // reads alone.
    if (!c.failure) {
      EXPECT_EQ(AsText(read), c.bytes);
    }
  }
}

TEST_F(FilesTest, RecordNumbersBelowOneOrBeyondAnyOffsetAreFailure63) {
  int file = files.OpenRecords("ITEM.002", kRecord);
  files.WriteRecord(file, 1, MakeRecord(1));
  Bytes read(kRecord);
  // The two extremes are there for the arithmetic: (number - 1) * 113 does not fit in 64 bits for
  // either, and a wrapped result could land on a valid offset. The number has to be judged before
  // it is multiplied.
  for (std::int64_t number : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(FailureNumberOf([&] { files.ReadRecord(file, number, read); }), 63);
    EXPECT_EQ(FailureNumberOf([&] { files.WriteRecord(file, number, MakeRecord(2)); }), 63);
  }
  // The refused writes must not have reached record 1 by way of a wrong offset.
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(1)));
}

TEST_F(FilesTest, ARecordOfAnotherLengthIsFailure59) {
  int file = files.OpenRecords("ITEM.002", kRecord);
  // One byte short, 112. A short write would shift nothing but leave a stale last byte, so both
  // directions insist on the exact length given at opening.
  Bytes short_record(kRecord - 1);
  EXPECT_EQ(FailureNumberOf([&] { files.WriteRecord(file, 1, short_record); }), 59);
  EXPECT_EQ(FailureNumberOf([&] { files.ReadRecord(file, 1, short_record); }), 59);
  // A record length of zero is refused at opening, since no record could be placed by it.
  EXPECT_EQ(FailureNumberOf([&] { files.OpenRecords("ITEM.020", 0); }), 59);
  EXPECT_EQ(folder.Read("ITEM.002"), "");
}

TEST_F(FilesTest, AClosedOrUnknownFileNumberIsFailure52) {
  int course = files.OpenRecords("ITEM.002", kRecord);
  int archive = files.OpenRecords("ITEM.990", kRecord);
  files.WriteRecord(course, 1, MakeRecord(1));
  // Ends both file numbers at once. The object itself stays usable and can open files again
  // afterwards.
  files.CloseAll();

  Bytes read(kRecord);
  // Two numbers that were valid once and three that were never given out must be refused alike, by
  // every call that takes a file number here.
  for (int file : {course, archive, 999, 0, -1}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(FailureNumberOf([&] { files.ReadRecord(file, 1, read); }), 52);
    EXPECT_EQ(FailureNumberOf([&] { files.WriteRecord(file, 1, MakeRecord(2)); }), 52);
    EXPECT_EQ(FailureNumberOf([&] { files.Length(file); }), 52);
    EXPECT_EQ(FailureNumberOf([&] { files.Truncate(file, 0); }), 52);
    EXPECT_EQ(FailureNumberOf([&] { files.Flush(file); }), 52);
  }
  // A number kept past CloseAll never reaches the next file opened.
  int reopened = files.OpenRecords("ITEM.002", kRecord);
  // Were numbers reused as the kernel reuses descriptors, a caller holding an old one would
  // silently read or write another file. A new number for the same name rules that out.
  EXPECT_NE(reopened, course);
  EXPECT_NE(reopened, archive);
  EXPECT_EQ(FailureNumberOf([&] { files.ReadRecord(course, 1, read); }), 52);
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(1)));
}

TEST_F(FilesTest, TruncateCutsTheFileBack) {
  int file = files.OpenRecords("ITEM.990", kRecord);
  for (int number = 1; number <= 3; ++number) files.WriteRecord(file, number, MakeRecord(number));
  // The size is in bytes: 113 keeps the first of three records.
  files.Truncate(file, kRecord);
  EXPECT_EQ(files.Length(file), kRecord);
  EXPECT_EQ(folder.Read("ITEM.990"), AsText(MakeRecord(1)));
  // A negative size is refused with 5 and must leave the length as it was.
  EXPECT_EQ(FailureNumberOf([&] { files.Truncate(file, -1); }), 5);
  EXPECT_EQ(files.Length(file), kRecord);
}

TEST_F(FilesTest, AnAppendThatFailsPartWayLeavesTheFileAsLongAsItWas) {
  int file = files.OpenRecords("ITEM.002", kRecord);
  files.WriteRecord(file, 1, MakeRecord(1));
  files.WriteRecord(file, 2, MakeRecord(2));

  // A file size limit lets the third record's write stop 50 bytes in.
  int number = RunInChild([&] {
    // By default SIGXFSZ kills the process at the limit. Ignored, it lets the write fail with
    // EFBIG, which is the path under test.
    signal(SIGXFSZ, SIG_IGN);
    // 276 bytes: the two records take 226, so the third gets 50 of its 113 bytes in before the
    // limit. The hard limit is lowered as well, which an ordinary process cannot undo; hence the
    // child.
    rlimit limit{2 * kRecord + 50, 2 * kRecord + 50};
    // 200 says that the setup failed and 201 that no failure came. Neither is a failure number
    // expected here, so the parent can tell them from a real result.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 200;
    return FailureNumberOf([&] { files.WriteRecord(file, 3, MakeRecord(3)); }).value_or(201);
  });
  EXPECT_EQ(number, 57);  // EFBIG: an errno without a DOS number of its own
  // The 50 bytes that did get in must be cut off again, from 276 back to 226. Otherwise the length
  // would no longer be a whole number of records.
  EXPECT_EQ(SizeOf(folder.PathOf("ITEM.002")), 2 * kRecord);
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(1)) + AsText(MakeRecord(2)));
}

TEST_F(FilesTest, AFolderNamedLikeTheFileIsFailure75) {
  ASSERT_EQ(mkdir(folder.PathOf("ITEM.002").c_str(), 0755), 0);
  EXPECT_EQ(FailureNumberOf([&] { files.OpenRecords("ITEM.002", kRecord); }), 75);
  EXPECT_EQ(FailureNumberOf([&] { files.ReadText("ITEM.002", kWhole); }), 75);
  // Remove must not fall back on removing a folder, even an empty one as here.
  EXPECT_EQ(FailureNumberOf([&] { files.Remove("ITEM.002"); }), 75);
  EXPECT_TRUE(folder.Exists("ITEM.002"));
}

TEST_F(FilesTest, AReadOnlyFileIsFailure70) {
  folder.Write("ITEM.002", AsText(MakeRecord(1)));
  ASSERT_EQ(chmod(folder.PathOf("ITEM.002").c_str(), 0444), 0);
  // Lets any user search the folder, so that after the change of user the file's own mode 0444 is
  // what refuses the opening.
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  // Permission bits do not stop root: root tries it as the user nobody.
  int number = RunInChild([&] {
    // The group goes first: once setuid has given up root, the process may no longer change its
    // group. A user other than root skips both calls, as 0444 already stops the owner from
    // writing.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 200;
    return FailureNumberOf([&] { files.OpenRecords("ITEM.002", kRecord); }).value_or(201);
  });
  // 200 is the child's sign that it could not change user, which says nothing about the files, so
  // the test is skipped and not failed.
  if (number == 200) GTEST_SKIP() << "root cannot become nobody here";
  EXPECT_EQ(number, 70);
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(1)));
}

TEST_F(FilesTest, AMissingFileIsFailure53) {
  EXPECT_EQ(FailureNumberOf([&] { files.ReadText("ITEM.003", kWhole); }), 53);
  EXPECT_EQ(FailureNumberOf([&] { files.Remove("ITEM.025"); }), 53);
  // With the source missing, a rename must fail without creating anything under the new name.
  EXPECT_EQ(FailureNumberOf([&] { files.Rename("ITEM.020", "ITEM.002"); }), 53);
  EXPECT_FALSE(folder.Exists("ITEM.002"));
}

TEST(FilesFolderTest, AFolderThatIsMissingOrNoFolderIsFailure76) {
  TempFolder folder;
  folder.Write("plain", "x");
  // The folder is checked by the constructor, so a wrong path is reported before any file is asked
  // for.
  EXPECT_EQ(FailureNumberOf([&] { PosixFileSystem files(folder.PathOf("missing")); }), 76);
  EXPECT_EQ(FailureNumberOf([&] { PosixFileSystem files(folder.PathOf("plain")); }), 76);
  EXPECT_EQ(FailureNumberOf([&] { PosixFileSystem files(folder.PathOf("missing/deeper")); }), 76);
}

TEST(FilesFolderTest, AFolderRemovedUnderTheFilesIsFailure76) {
  TempFolder outer;
  const std::string data = outer.PathOf("club");
  ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
  PosixFileSystem files(data);
  // The folder can be removed because it is empty, even while the file system object stands on it.
  // From then on a lookup in it finds no name, which would read as 53 if the missing folder were
  // not told apart from a missing file.
  ASSERT_EQ(rmdir(data.c_str()), 0);
  EXPECT_EQ(FailureNumberOf([&] { files.OpenRecords("ITEM.002", kRecord); }), 76);
  EXPECT_EQ(FailureNumberOf([&] { files.ReadText("ITEM.003", kWhole); }), 76);
  EXPECT_EQ(FailureNumberOf([&] { files.Remove("ITEM.025"); }), 76);
}

TEST_F(FilesTest, ANameInAMissingSubfolderIsFailure76) {
  // The folder in question is the one the name leads through, not the one the object was built on:
  // that one exists, and the answer is still 76.
  EXPECT_EQ(FailureNumberOf([&] { files.OpenRecords("nowhere/ITEM.002", kRecord); }), 76);
  EXPECT_EQ(FailureNumberOf([&] { files.ReadText("nowhere/ITEM.003", kWhole); }), 76);
}

TEST_F(FilesTest, ReadTextGivesTheFileByteForByteUpToItsLimit) {
  // 5010 bytes: a line of 9, a zero byte and 5000 bytes above the ASCII range. The explicit
  // lengths keep the zero, and a reader that stopped at it or translated the line end would be
  // caught.
  const std::string content = std::string("\"A\",\"B\"\r\n", 9) + std::string(1, '\0') + std::string(5000, '\xB0');
  folder.Write("ITEM.003", content);
  // The limit cuts the text and is no failure: 5009 loses the last byte, and 10 stops right after
  // the zero byte. The limit of exactly 5010 checks the edge where nothing may be lost.
  for (const std::size_t limit : {kWhole, content.size(), content.size() - 1, std::size_t{4096}, std::size_t{10}}) {
    EXPECT_EQ(files.ReadText("ITEM.003", limit), content.substr(0, limit)) << limit;
  }
}

TEST_F(FilesTest, ReplaceTextReplacesTheFileAndLeavesNoTemporaryFile) {
  folder.Write("ITEM.003", "\"old\"\r\n");
  folder.Write("ITEM.002", AsText(MakeRecord(1)));
  // The second file stands by to show that a replacement touches no neighbour; the set of names
  // would also show a leftover temporary file.
  files.ReplaceText("ITEM.003", "\"new\",\"items\"\r\n", 0660);
  EXPECT_EQ(folder.Read("ITEM.003"), "\"new\",\"items\"\r\n");
  EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"ITEM.002", "ITEM.003"}));
  // An empty text is a valid replacement and leaves an empty file, not a missing one.
  files.ReplaceText("ITEM.003", "", 0660);
  EXPECT_EQ(folder.Read("ITEM.003"), "");
  EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"ITEM.002", "ITEM.003"}));
}

TEST_F(FilesTest, ReplaceTextCreatesWithTheModeNarrowedByTheUmask) {
  struct Case {
    mode_t umask;
    mode_t expected;
  };
  // The umask takes bits away from the 0660 asked for: 027 removes the group's write bit and gives
  // 0640, 077 removes the whole group and gives 0600, and 0 leaves 0660.
  for (Case c : {Case{027, 0640}, Case{0, 0660}, Case{077, 0600}}) {
    SCOPED_TRACE(c.umask);
    UmaskScope scope(c.umask);
    files.ReplaceText("ITEM.003", "x", 0660);
    struct stat status {};
    ASSERT_EQ(stat(folder.PathOf("ITEM.003").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.expected);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // Removed so that the next round creates the file anew under its own umask.
    files.Remove("ITEM.003");
  }
}

TEST_F(FilesTest, AReplaceThatCannotRenameLeavesTheTargetAndNoTemporaryFile) {
  ASSERT_EQ(mkdir(folder.PathOf("ITEM.003").c_str(), 0755), 0);
  // A file cannot be renamed over a folder, so the replacement fails at its last step, when the
  // new text is already written. The file inside shows that the folder was not emptied to make
  // room.
  folder.Write("ITEM.003/inside", "kept");
  EXPECT_EQ(FailureNumberOf([&] { files.ReplaceText("ITEM.003", "\"new\"\r\n", 0660); }), 75);
  EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"ITEM.003"}));
  EXPECT_EQ(folder.Read("ITEM.003/inside"), "kept");
}

TEST_F(FilesTest, AReplaceThatCannotWriteLeavesTheOldFileAndNoTemporaryFile) {
  folder.Write("ITEM.003", "\"old\"\r\n");
  int number = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    // Ten bytes are enough for the start of the new text but not for its 100, so the writing fails
    // before the old file's name is touched.
    rlimit limit{10, 10};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 200;
    return FailureNumberOf([&] { files.ReplaceText("ITEM.003", std::string(100, 'n'), 0660); }).value_or(201);
  });
  EXPECT_EQ(number, 57);
  EXPECT_EQ(folder.Read("ITEM.003"), "\"old\"\r\n");
  // The partly written temporary file must be gone too, although the failure came in the middle of
  // it.
  EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"ITEM.003"}));
}

TEST_F(FilesTest, RenameMovesTheFile) {
  folder.Write("ITEM.020", AsText(MakeRecord(4)));
  files.Rename("ITEM.020", "ITEM.002");
  EXPECT_FALSE(folder.Exists("ITEM.020"));
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(4)));
}

TEST_F(FilesTest, RenameOntoAnExistingNameIsFailure58AndTouchesNeither) {
  folder.Write("ITEM.020", AsText(MakeRecord(4)));
  folder.Write("ITEM.002", AsText(MakeRecord(5)));
  // A plain rename() would replace the target without a word. Both files keep different records,
  // so a swap or a loss would show.
  EXPECT_EQ(FailureNumberOf([&] { files.Rename("ITEM.020", "ITEM.002"); }), 58);
  EXPECT_EQ(folder.Read("ITEM.020"), AsText(MakeRecord(4)));
  EXPECT_EQ(folder.Read("ITEM.002"), AsText(MakeRecord(5)));
}

// The ways taken where the kernel or the filesystem does not know RENAME_NOREPLACE: by
// a link in any folder, by a look and a rename in a folder whose lock is held.
TEST(RenameByLinkTest, MovesTheFileAndRefusesAnExistingTarget) {
  // The same expectations hold for both ways, so the caller need not know which one was taken.
  for (const bool folder_locked : {false, true}) {
    SCOPED_TRACE(folder_locked ? "in a locked folder" : "by a link");
    TempFolder folder;
    // A bare descriptor, since the function takes names relative to an open folder; it is closed
    // by hand at the end of the round.
    int descriptor = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    folder.Write("ITEM.020", "kept");
    folder.Write("ITEM.002", "old");

    // This function returns the errno itself, 0 for success, and leaves it to the caller to make a
    // failure of it.
    EXPECT_EQ(platform::posix::RenameWithoutReplacing(descriptor, "ITEM.020", "ITEM.002", false, folder_locked),
              EEXIST);
    EXPECT_EQ(folder.Read("ITEM.020"), "kept");
    EXPECT_EQ(folder.Read("ITEM.002"), "old");

    EXPECT_EQ(platform::posix::RenameWithoutReplacing(descriptor, "ITEM.002", "ITEM.025", false, folder_locked), 0);
    EXPECT_FALSE(folder.Exists("ITEM.002"));
    EXPECT_EQ(folder.Read("ITEM.025"), "old");
    // The file has just been moved away under this name, so the source is missing now and the
    // errno must say so, not EEXIST.
    EXPECT_EQ(platform::posix::RenameWithoutReplacing(descriptor, "ITEM.002", "ITEM.026", false, folder_locked),
              ENOENT);
    close(descriptor);
  }
}

TEST_F(FilesTest, RemoveDeletesAndExistsTellsNames) {
  folder.Write("ITEM.025", "x");
  ASSERT_EQ(mkdir(folder.PathOf("sub").c_str(), 0755), 0);
  // The link points nowhere. A check that followed it would call the name free, so Exists has to
  // look at the name itself.
  ASSERT_EQ(symlink("nowhere", folder.PathOf("dangling").c_str()), 0);
  EXPECT_TRUE(files.Exists("ITEM.025"));
  EXPECT_TRUE(files.Exists("sub"));
  EXPECT_TRUE(files.Exists("dangling"));  // the name is taken: a rename onto it fails
  EXPECT_FALSE(files.Exists("ITEM.002"));
  // A path that leads through a plain file is answered with false and not with a failure.
  EXPECT_FALSE(files.Exists("ITEM.025/deeper"));

  files.Remove("ITEM.025");
  EXPECT_FALSE(folder.Exists("ITEM.025"));
  EXPECT_FALSE(files.Exists("ITEM.025"));
}

TEST_F(FilesTest, FlushesOfAGoodFileAndFolderSucceed) {
  int file = files.OpenRecords("ITEM.002", kRecord);
  files.WriteRecord(file, 1, MakeRecord(1));
  EXPECT_EQ(FailureNumberOf([&] { files.Flush(file); }), std::nullopt);
  // Flushing the file does not cover its name, which is an entry of the folder; hence the separate
  // call.
  EXPECT_EQ(FailureNumberOf([&] { files.FlushFolder(); }), std::nullopt);
}

TEST(FolderLockTest, ASecondHolderIsRefusedWith70UntilTheFirstIsGone) {
  TempFolder folder;
  // Held by pointer so that its destruction, and with it the release of the lock, can be placed in
  // the middle of the test.
  auto first = std::make_unique<PosixFileSystem>(folder.path());
  PosixFileSystem second(folder.path());

  first->LockFolder();
  first->LockFolder();  // taking it again is harmless
  // Both objects live in one process, so the lock must belong to the object. A lock owned by the
  // process, as fcntl's F_SETLK gives, would let the second one in.
  EXPECT_EQ(FailureNumberOf([&] { second.LockFolder(); }), 70);
  first->CloseAll();  // closing the files keeps the lock
  EXPECT_EQ(FailureNumberOf([&] { second.LockFolder(); }), 70);

  first.reset();
  // The object refused twice before can take the lock once it is free. The third object then shows
  // that it really holds it and did not merely report success.
  EXPECT_EQ(FailureNumberOf([&] { second.LockFolder(); }), std::nullopt);
  PosixFileSystem third(folder.path());
  EXPECT_EQ(FailureNumberOf([&] { third.LockFolder(); }), 70);
}

// Descriptors of this process that lead into `folder`, the folder itself included.
std::vector<int> DescriptorsInto(const std::string& folder) {
  char resolved[PATH_MAX];
  // The links under /proc/self/fd show resolved paths, so the folder's path must be resolved as
  // well, or a temporary folder reached through a link would match nothing.
  if (realpath(folder.c_str(), resolved) == nullptr) return {};
  const std::string root = resolved;
  std::vector<int> found;
  DIR* listing = opendir("/proc/self/fd");
  if (listing == nullptr) return found;
  // The listing needs a descriptor of its own, which turns up in what it lists; it is left out as
  // it is closed before the result is used.
  int own = dirfd(listing);
  while (dirent* entry = readdir(listing)) {
    if (entry->d_name[0] == '.') continue;
    int descriptor = std::atoi(entry->d_name);
    if (descriptor == own) continue;
    char target[PATH_MAX];
    // readlink() does not end the text with a zero, so the path is built from the length it
    // returns.
    ssize_t length = readlink((std::string("/proc/self/fd/") + entry->d_name).c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    std::string path(target, static_cast<std::size_t>(length));
    // The slash keeps out a neighbour whose name merely begins the same: /tmp/ab does not lie in
    // /tmp/a.
    if (path == root || path.rfind(root + "/", 0) == 0) found.push_back(descriptor);
  }
  closedir(listing);
  return found;
}

TEST_F(FilesTest, EveryDescriptorIsCloseOnExec) {
  files.OpenRecords("ITEM.002", kRecord);
  files.OpenRecords("ITEM.990", kRecord);
  files.LockFolder();
  std::vector<int> descriptors = DescriptorsInto(folder.path());
  EXPECT_EQ(descriptors.size(), 4u);  // the folder, two files, the lock
  for (int descriptor : descriptors) {
    SCOPED_TRACE(descriptor);
    // Without the flag a program started by this process would inherit the open data files and the
    // lock's descriptor.
    EXPECT_NE(fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0);
  }
  files.CloseAll();
  // CloseAll gives back the two files' descriptors. The folder's must stay for later openings, and
  // the lock's must stay for the lock to hold.
  EXPECT_EQ(DescriptorsInto(folder.path()).size(), 2u);  // the folder and the lock
}

}  // namespace

namespace links {

// What may stand under a data file's name in a club folder that others can write to.
enum class Planted { kLinkToOutside, kDanglingLink, kPipe, kFolder };

const char* NameOf(Planted planted) {
  switch (planted) {
    case Planted::kLinkToOutside: return "a link to a file outside";
    case Planted::kDanglingLink: return "a dangling link";
    case Planted::kPipe: return "a named pipe";
    case Planted::kFolder: return "a folder";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new kind gets no name.
  return "";
}

// A label for the trace and the call to make, so one loop can try operations with different
// parameters on the same name.
struct NamedOperation {
  const char* name;
  std::function<void(PosixFileSystem&, const std::string&)> run;
};

// The planted name is what each call works on; for the rename it is the source. The test picks the
// expected failure by the label "create records", so a change to that text must be made there too.
const NamedOperation kOperations[] = {
    {"open records", [](PosixFileSystem& files, const std::string& name) { files.OpenRecords(name, kRecord); }},
    {"create records", [](PosixFileSystem& files, const std::string& name) { files.CreateRecords(name, kRecord); }},
    {"read text", [](PosixFileSystem& files, const std::string& name) { files.ReadText(name, 4096); }},
    {"replace text", [](PosixFileSystem& files, const std::string& name) { files.ReplaceText(name, "new", 0660); }},
    {"rename", [](PosixFileSystem& files, const std::string& name) { files.Rename(name, "ITEM.025"); }},
    {"delete", [](PosixFileSystem& files, const std::string& name) { files.Remove(name); }},
};

// Every operation by name refuses whatever is no plain file with 75 (58 for the
// exclusive creation, which finds the name taken), and neither the link nor what it
// points at is changed; a dangling link's target is never created.
TEST(FilesLinks, NoOperationFollowsALinkOrUsesAnythingButAPlainFile) {
  const std::string kOutsideBytes = "a user's own file\n";
  for (Planted planted : {Planted::kLinkToOutside, Planted::kDanglingLink, Planted::kPipe, Planted::kFolder}) {
    for (const NamedOperation& operation : kOperations) {
      SCOPED_TRACE(std::string(operation.name) + " of " + NameOf(planted));
      // Fresh folders for each pair of kind and operation, so what one operation did cannot hide
      // or cause the result of the next.
      TempFolder outside;
      TempFolder club;
      const std::string target = outside.PathOf("profile");
      const std::string planted_path = club.PathOf("ITEM.990");
      switch (planted) {
        case Planted::kLinkToOutside:
          outside.Write("profile", kOutsideBytes);
          ASSERT_EQ(symlink(target.c_str(), planted_path.c_str()), 0);
          break;
        case Planted::kDanglingLink: ASSERT_EQ(symlink(target.c_str(), planted_path.c_str()), 0); break;
        // Opening a pipe for reading normally waits for a writer, and none comes here. An
        // operation that did not guard against that would hang instead of failing.
        case Planted::kPipe: ASSERT_EQ(mkfifo(planted_path.c_str(), 0666), 0); break;
        case Planted::kFolder: ASSERT_EQ(mkdir(planted_path.c_str(), 0777), 0); break;
      }
      PosixFileSystem files(club.path());
      const bool exclusive = std::string(operation.name) == "create records";
      EXPECT_EQ(FailureNumberOf([&] { operation.run(files, "ITEM.990"); }), exclusive ? 58 : 75);

      struct stat status {};
      // lstat() looks at the planted name itself. stat() would follow the link and call a dangling
      // one missing.
      ASSERT_EQ(lstat(planted_path.c_str(), &status), 0) << "the planted name is gone";
      const bool is_link = planted == Planted::kLinkToOutside || planted == Planted::kDanglingLink;
      EXPECT_EQ(S_ISLNK(status.st_mode), is_link);
      // Catches a temporary file of the replacement as well as ITEM.025, the target of the rename.
      EXPECT_EQ(Names(club.path()), std::set<std::string>{"ITEM.990"}) << "something was written beside it";
      if (planted == Planted::kLinkToOutside) {
        EXPECT_EQ(outside.Read("profile"), kOutsideBytes);
      }
      if (planted == Planted::kDanglingLink) {
        EXPECT_FALSE(outside.Exists("profile"));
      }
    }
  }
}

// A plain file is used as before, and a link stays the one thing refused: an existing
// work file is taken for what the exclusive creation finds in its way.
TEST(FilesLinks, ExclusiveCreationMakesANewFileOrRefusesAnExistingOne) {
  TempFolder club;
  PosixFileSystem files(club.path());
  // The number returned works like one from OpenRecords: records can be written through it at
  // once.
  const int file = files.CreateRecords("ITEM.020", kRecord);
  files.WriteRecord(file, 1, MakeRecord(1));
  EXPECT_EQ(club.Read("ITEM.020"), AsText(MakeRecord(1)));
  EXPECT_EQ(FailureNumberOf([&] { files.CreateRecords("ITEM.020", kRecord); }), 58);
  // The refused second creation must not have emptied the file on its way to the failure.
  EXPECT_EQ(club.Read("ITEM.020"), AsText(MakeRecord(1)));
}

}  // namespace links

namespace platform {
namespace {

// A new file written whole gets its mode as asked, whatever the umask, and the time it
// is given to the nanosecond; never over a name that is taken, nor through a link.
TEST(WriteNewText, GivesTheFileItsModeAndTimeAndTakesNoNameTaken) {
  TempFolder folder;
  PosixFileSystem files(folder.path());
  // This mask would narrow 0664 to 0600 if the mode were left to the creation alone, so the check
  // below shows that it is set regardless. ReplaceText differs: its mode is narrowed.
  const UmaskScope umask_scope(077);
  // The last digit of the nanoseconds is there to be lost: a time kept in microseconds would come
  // back as 250'000'000.
  files.WriteNewText("ITEM.002.~restore.0", "courses", 0664, FileTime{661'000'000, 250'000'001});
  files.WriteNewText("ITEM.022", "record", 0600, std::nullopt);
  EXPECT_EQ(folder.Read("ITEM.002.~restore.0"), "courses");
  struct stat status {};
  ASSERT_EQ(stat(folder.PathOf("ITEM.002.~restore.0").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
  EXPECT_EQ(status.st_mtim.tv_sec, 661'000'000);
  EXPECT_EQ(status.st_mtim.tv_nsec, 250'000'001);
  ASSERT_EQ(stat(folder.PathOf("ITEM.022").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  // Without a time given, the file keeps the moment of its writing, which is later than the fixed
  // time used for the other file.
  EXPECT_GT(status.st_mtim.tv_sec, 661'000'000);
  EXPECT_EQ(FailureNumberOf([&] { files.WriteNewText("ITEM.022", "other", 0600, std::nullopt); }),
            pc::error::kFileAlreadyExists);
  EXPECT_EQ(folder.Read("ITEM.022"), "record");
  // The link's target does not exist, so a creation that followed the link would succeed and leave
  // a file named "elsewhere".
  ASSERT_EQ(symlink(folder.PathOf("elsewhere").c_str(), folder.PathOf("ITEM.990").c_str()), 0);
  EXPECT_EQ(FailureNumberOf([&] { files.WriteNewText("ITEM.990", "through", 0600, std::nullopt); }),
            pc::error::kFileAlreadyExists);
  EXPECT_FALSE(folder.Exists("elsewhere"));
}

}  // namespace
}  // namespace platform
