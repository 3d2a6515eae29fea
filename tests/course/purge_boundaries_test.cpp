// The purge at its edges: a course file that fills the index exactly, a journal one byte
// too long, and an old course file that no journal explains.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "course/course_record.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using course::CourseRecord;
using Courses = std::vector<CourseRecord>;

class PurgeBoundaryTest : public CourseTest {
 protected:
  PurgeBoundaryTest() { WriteSettings(); }
  void Lay(const std::string& name, const Courses& courses) const { folder.Write(name, CourseFileBytes(courses)); }
  std::string Bytes(const std::string& name) const { return folder.Read(name); }
};

// In the order of the index: by the four stored bytes of each identifier.
Courses InIdentifierOrder(Courses courses) {
  std::stable_sort(courses.begin(), courses.end(),
                   [](const CourseRecord& a, const CourseRecord& b) { return a.CourseId < b.CourseId; });
  return courses;
}

// A file that holds as many courses as the index has room for is the largest the purge
// takes whole: it runs, keeps every unmarked course and archives every marked one.
TEST_F(PurgeBoundaryTest, AFileOfExactlyTheIndexRoomIsPurged) {
  Courses stored;
  Courses kept;
  Courses archived;
  for (int i = 1; i <= course::kIndexRoom; ++i) {
    const bool marked = i % 3 == 0;
    stored.push_back(Course(std::to_string(i), "C" + std::to_string(i), "L", marked));
    (marked ? archived : kept).push_back(stored.back());
  }
  Lay("ITEM.002", stored);
  ASSERT_FALSE(Run("CDD").has_value());
  EXPECT_EQ(Text(10, 16, 27), " Press any key to continue.");
  EXPECT_EQ(program.CourseCount, static_cast<int>(kept.size()));
  EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes(InIdentifierOrder(kept)));
  EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes(InIdentifierOrder(archived)));
  EXPECT_FALSE(folder.Exists("ITEM.020"));
  EXPECT_FALSE(folder.Exists("ITEM.021"));
}

// A journal is sixteen bytes; one of seventeen was not written by a purge and tells no
// length: the archive is not cut, the work file and the journal go.
TEST_F(PurgeBoundaryTest, AJournalOneByteTooLongIsNotTrusted) {
  const CourseRecord kept = Course("2", "BRAVO");
  const CourseRecord marked = Course("1", "ALPHA", "SOMEWHERE", true);
  const CourseRecord earlier = Course("0", "ZULU", "SOMEWHERE", true);
  Lay("ITEM.002", {kept, marked});
  Lay("ITEM.020", {kept});
  Lay("ITEM.990", {earlier, marked});
  for (const std::string& journal : {Journal(course::kRecordLength) + "\x01", Journal(course::kRecordLength) + '\0'}) {
    folder.Write("ITEM.021", journal);
    ASSERT_FALSE(Run("").has_value());
    EXPECT_EQ(Text(2, 31, 17), "M A I N   M E N U");
    EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({earlier, marked}));
    EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes({kept, marked}));
    EXPECT_FALSE(folder.Exists("ITEM.020"));
    EXPECT_FALSE(folder.Exists("ITEM.021"));
    Lay("ITEM.020", {kept});
  }
}

// Without a journal an old course file beside the course file tells of no purge of
// ours: a start leaves it as it is (the next purge deletes it before its swap).
TEST_F(PurgeBoundaryTest, AnOldCourseFileWithoutAJournalIsLeftAloneAtStart) {
  const Courses stored = {Course("2", "BRAVO"), Course("1", "ALPHA")};
  const Courses old = {Course("7", "SOMETHING ELSE")};
  Lay("ITEM.002", stored);
  Lay("ITEM.025", old);
  ASSERT_FALSE(Run("").has_value());
  EXPECT_EQ(Text(2, 31, 17), "M A I N   M E N U");
  EXPECT_EQ(Bytes("ITEM.025"), CourseFileBytes(old));
  EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes(stored));
}

}  // namespace
}  // namespace course_test
