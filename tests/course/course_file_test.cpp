// The course file and its index: the record's bytes, counting, sorting, finding.

#include <gtest/gtest.h>

#include <filesystem>

#include "course/course_file.h"
#include "platform/failure.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using course::CourseRecord;

// Fixes the layout byte by byte: 4 for the identifier, 10 for the date, 34 each for name and
// place, 1 for the mark, 2 for the tee count, 4 for the last correction and 6 times 4 for the
// ratings, 113 in all.
TEST(CourseRecordTest, KnownCourseHasExactBytesAndReadsBack) {
  CourseRecord record = Course("1234", "AUGUSTA NATIONAL", "AUGUSTA, GEORGIA", true);
  record.TeeCount = -2;
  record.LastCorrection = 68.8f;
  record.Ratings = {70.0f, 68.8f, 0.0f, 44.0f, 70.0f, 70.0f};

  std::string expected = "1234";
  expected += "12-22-2026";
  expected += "AUGUSTA NATIONAL" + std::string(18, ' ');
  expected += "AUGUSTA, GEORGIA" + std::string(18, ' ');
  expected += "*";
  // The explicit length belongs to the layout: these fields are raw bytes, not text that ends at a
  // zero.
  expected += std::string("\xFE\xFF", 2);          // -2, low byte first
  expected += std::string("\x9A\x99\x89\x42", 4);  // 68.8 in single precision
  for (const char* rating : {"\x00\x00\x8C\x42", "\x9A\x99\x89\x42", "\x00\x00\x00\x00", "\x00\x00\x30\x42",
                             "\x00\x00\x8C\x42", "\x00\x00\x8C\x42"}) {
    // Most of these ratings begin with a zero byte, so without the length of 4 append would stop
    // there and add nothing.
    expected.append(rating, 4);
  }
  // Checked first, so that a slip in the expected bytes is not mistaken for a wrong record.
  ASSERT_EQ(expected.size(), 113u);

  std::string bytes = CourseFileBytes({record});
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(CoursesOf(bytes).at(0), record);
}

TEST(CourseRecordTest, LSetPadsAndCuts) {
  std::string field;
  course::LSet(field, 4, "12");
  EXPECT_EQ(field, "12  ");
  // The field still holds "12  " from the first call. All of it is replaced, and what exceeds the
  // width is cut on the right.
  course::LSet(field, 4, "123456");
  EXPECT_EQ(field, "1234");
}

class IndexTest : public CourseTest {
 protected:
  std::vector<int> IndexedRecordNumbers() {
    std::vector<int> numbers;
    // Index entries count from 1 up to and including CourseCount.
    for (int i = 1; i <= program.CourseCount; ++i) numbers.push_back(course::IndexEntry(program, i).RecordNumber);
    return numbers;
  }
  // Record numbers follow the order of ids, the first being record 1, which lets the tests name
  // records by their place in the list.
  void BuildFrom(const std::vector<std::string>& ids) {
    std::vector<CourseRecord> courses;
    for (const auto& id : ids) courses.push_back(Course(id));
    WriteCourses(courses);
    course::BuildIndex(program);
  }
};

TEST_F(IndexTest, SortLeavesEqualIdentifiersWhereTheExchangePassesPutThem) {
  struct Case {
    std::vector<std::string> ids;
    std::vector<int> record_numbers;
  };
  // Identifiers sort as text, so "123" comes before "3". In the third case the two "12" are
  // records 2 and 5 and come out as 5, 2. A stable sort would give 2, 5 and fail here.
  const Case cases[] = {
      {{"5", "4", "3", "2", "1"}, {5, 4, 3, 2, 1}},
      {{"20", "10", "20", "10"}, {2, 4, 1, 3}},
      {{"3", "12", "123", "1", "12"}, {4, 5, 2, 3, 1}},
      {{"7"}, {1}},
  };
  for (const auto& c : cases) {
    BuildFrom(c.ids);
    EXPECT_EQ(IndexedRecordNumbers(), c.record_numbers) << "identifiers " << ::testing::PrintToString(c.ids);
  }
}

TEST_F(IndexTest, MissingFileIsCreatedEmptyWithoutMessages) {
  course::BuildIndex(program);
  EXPECT_EQ(program.CourseCount, 0);
  EXPECT_TRUE(folder.Exists("ITEM.002"));
  EXPECT_EQ(folder.Read("ITEM.002"), "");
  EXPECT_TRUE(machine.platform.screen.cursor_visible());
  // Row 16 is where the sorting message would stand.
  EXPECT_EQ(Row(16), std::string(80, ' '));
}

// Two records of 113 bytes and 24 more make 250, and only the whole records count. Sorted, A comes
// before B, which gives record numbers 2, 1.
TEST_F(IndexTest, TrailingPieceIsNeitherCountedNorRead) {
  std::string bytes = CourseFileBytes({Course("B"), Course("A")}) + std::string(24, 'x');
  ASSERT_EQ(bytes.size(), 250u);
  folder.Write("ITEM.002", bytes);
  course::BuildIndex(program);
  EXPECT_EQ(program.CourseCount, 2);
  EXPECT_EQ(IndexedRecordNumbers(), (std::vector<int>{2, 1}));
  // The buffer holds the last record of the file.
  EXPECT_EQ(program.CourseBuffer, Course("A"));
  // The odd bytes at the end are left in the file, as building the index does not trim it.
  EXPECT_EQ(folder.Read("ITEM.002"), bytes);
}

TEST_F(IndexTest, MessagesOnlyWhenAskedForAndTheFlagIsClearedAfter) {
  BuildFrom({"1", "2", "3", "4", "5"});
  EXPECT_EQ(Row(16), std::string(80, ' '));
  EXPECT_EQ(Row(18), std::string(80, ' '));

  program.ShowIndexMessages = true;
  course::BuildIndex(program);
  const std::string sorting = " Sorting by Password and building the index...";
  EXPECT_EQ(Text(16, 17, 46), sorting);
  const std::string counted = " 5 records have been sorted and indexed.";
  EXPECT_EQ(Text(18, 25, 40), counted);
  EXPECT_EQ(CellAt(18, 25).foreground, 13);
  EXPECT_EQ(CellAt(18, 25).background, 1);
  // The flag holds for one build only, so a caller that wants the messages again must set it
  // again.
  EXPECT_FALSE(program.ShowIndexMessages);
  EXPECT_EQ(machine.platform.screen.foreground(), 11);
  EXPECT_EQ(machine.platform.screen.background(), 1);
}

// Stored identifiers lose their padding but the key is used as it is, so "12" matches and "12 "
// does not. The comparison is of text, not numbers: "012" and "12.0" are courses of their own, and
// "1" does not match as a beginning.
TEST_F(IndexTest, FindCourseComparesTheKeyAsGivenWithTrimmedIdentifiers) {
  BuildFrom({"12", "012", "123", "12.0"});
  CourseRecord buffer = Course("ZZZZ");
  struct Case {
    std::string key;
    bool found;
    int record;
  };
  const Case cases[] = {{"12", true, 1},   {"012", true, 2}, {"123", true, 3}, {"12.0", true, 4},
                        {"12 ", false, 0}, {"1", false, 0},  {"", false, 0}};
  for (const auto& c : cases) {
    // After a hit the buffer holds the course found, so each miss is compared with a fresh copy
    // and not with the first contents.
    CourseRecord before = buffer;
    bool found = course::FindCourse(program, c.key, buffer);
    EXPECT_EQ(found, c.found) << "key '" << c.key << "'";
    if (found) {
      // FoundPosition is a place in the sorted index, not a record number. Key "12" stands second,
      // after "012", yet is record 1.
      EXPECT_EQ(course::IndexEntry(program, program.FoundPosition).RecordNumber, c.record);
      EXPECT_EQ(buffer, Course(c.key));
    } else {
      EXPECT_EQ(buffer, before) << "a miss leaves the buffer alone";
    }
  }
}

TEST_F(IndexTest, FindCourseOnAnEmptyIndexFindsNothing) {
  course::BuildIndex(program);
  CourseRecord buffer = Course("9");
  EXPECT_FALSE(course::FindCourse(program, "9", buffer));
  EXPECT_EQ(buffer, Course("9"));
}

TEST_F(IndexTest, GrowsWithTheFileUpToItsRoom) {
  std::vector<CourseRecord> courses;
  // Identifiers run from 1000 down to 1, so the record without room is "1". That is why "10" leads
  // the index: had "1" been read, it would sort first.
  for (int i = course::kIndexRoom + 1; i >= 1; --i) courses.push_back(Course(std::to_string(i)));
  WriteCourses(courses);
  course::BuildIndex(program);
  EXPECT_EQ(program.CourseCount, course::kIndexRoom);
  // Indexed in order: the first 999 records of the file, sorted.
  EXPECT_EQ(course::IndexedId(program, 1), "10");
  // The record that found no room in the index is still in the file.
  EXPECT_EQ(folder.Read("ITEM.002").size(), static_cast<std::size_t>(course::kRecordLength * (course::kIndexRoom + 1)));
}

// ITEM.002 is missing here, but ITEM.020 holds the kept courses and ITEM.025 the full set with
// course 2 marked. The build must end with courses 1 and 3 and remove both leftovers, where a
// plain missing file would give an empty one.
TEST_F(IndexTest, HalfDonePurgeIsCompletedInsteadOfStartingEmpty) {
  WriteCourses({Course("1"), Course("3")}, "ITEM.020");
  WriteCourses({Course("1"), Course("2", "X", "Y", true), Course("3")}, "ITEM.025");
  course::BuildIndex(program);
  EXPECT_EQ(program.CourseCount, 2);
  EXPECT_EQ(IdsOf(ReadCourses()), (std::vector<std::string>{"1", "3"}));
  EXPECT_FALSE(folder.Exists("ITEM.020"));
  EXPECT_FALSE(folder.Exists("ITEM.025"));
}

TEST(CourseLockTest, SecondProgramOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  test_support::TempFolder folder;
  // Held by a pointer so that the test can end this machine while the second one is still alive.
  // The program first refers to its platform and must not be used after the reset.
  auto first_machine = std::make_unique<platform::headless::HeadlessMachine>(folder.path());
  course::CourseProgram first(first_machine->platform);
  course::BuildIndex(first);

  platform::headless::HeadlessMachine other(folder.path());
  course::CourseProgram second(other.platform);
  try {
    course::BuildIndex(second);
    FAIL() << "the second program opened the course file";
  } catch (const platform::Failure& failure) {
    // The exact number matters: a failure for some other reason would not show that the file is
    // held by the first program.
    EXPECT_EQ(failure.number(), pc::error::kPermissionDenied);
  }
  first_machine.reset();  // the first program ends
  EXPECT_NO_THROW(course::BuildIndex(second));
}

// A folder under the file's name must not be taken for a missing file, which would be created
// without a word.
TEST_F(IndexTest, FolderInPlaceOfTheCourseFileFails) {
  ASSERT_TRUE(std::filesystem::create_directory(folder.PathOf("ITEM.002")));
  EXPECT_THROW(course::BuildIndex(program), platform::Failure);
}

}  // namespace
}  // namespace course_test
