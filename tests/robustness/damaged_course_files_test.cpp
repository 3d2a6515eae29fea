// Damaged course files, as another program, a disk fault or a hand with an editor can
// leave them: each is shown on the card, browsed round, listed and purged, without a
// crash or a sanitizer report, and no record is lost or changed that the user did not
// change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "course/listing_lines.h"
#include "platform/headless/headless_machine.h"
#include "tests/robustness/damaged_fixtures.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace robustness_test {
namespace {

class DamagedCourseFile : public ::testing::TestWithParam<DamagedFile> {
 protected:
  DamagedCourseFile() {
    WriteSettings(folder.path());
    folder.Write("ITEM.002", GetParam().bytes);
    before = FilesIn(folder.path());
  }
  // The records the index holds: the room's worth from the start of the file.
  std::vector<std::string> Indexed() const {
    auto records = RecordsOf(GetParam().bytes);
    if (records.size() > static_cast<std::size_t>(course::kIndexRoom)) records.resize(course::kIndexRoom);
    return records;
  }

  // The key that first leaves the box in which the course program tells of a file of
  // more courses than its index keeps; none for any other file.
  std::string Told() const {
    return RecordsOf(GetParam().bytes).size() > static_cast<std::size_t>(course::kIndexRoom) ? "x" : "";
  }

  // How many index positions the search by identifier finds. An identifier with a byte
  // below the blank sorts before a shorter one that it begins with, where the search,
  // which compares identifiers without their trailing blanks, does not look for it: the
  // browse then ends on the message that the course was not found, and the listing goes
  // on without it. No file is touched either way.
  std::size_t Findable() const {
    test_support::TempFolder copy;
    copy.Write("ITEM.002", GetParam().bytes);
    platform::headless::HeadlessMachine machine(copy.path());
    course::CourseProgram program(machine.platform);
    course::BuildIndex(program);
    std::size_t found = 0;
    for (int position = 1; position <= program.CourseCount; ++position) {
      if (course::IndexHolds(program, course::IndexedId(program, position))) ++found;
    }
    return found;
  }

  test_support::TempFolder folder;
  FolderFiles before;
};

std::string Cells(const CourseRun& run, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c)
    text += static_cast<char>(run.machine.platform.screen.At(row, c).character);
  return text;
}

TEST_P(DamagedCourseFile, FirstCourseStandsInsideTheCard) {
  CourseRun run(folder.path());
  ASSERT_EQ(run.Run(Told() + "CB"), End::kScriptEnded);
  const auto indexed = Indexed();
  if (indexed.empty()) {
    EXPECT_NE(run.Row(18).find(" There are NO RECORDS in the database !"), std::string::npos);
    return;
  }
  // The first browsed is the smallest identifier, shown as stored, byte for byte.
  const auto first = std::min_element(indexed.begin(), indexed.end(), [](const std::string& a, const std::string& b) {
    return std::memcmp(a.data(), b.data(), 4) < 0;
  });
  EXPECT_EQ(Cells(run, 9, 30, 4), first->substr(0, 4));
  std::vector<std::string> names;
  for (const auto& record : indexed) {
    if (record.compare(0, 4, *first, 0, 4) == 0) names.push_back(record.substr(14, 34));
  }
  EXPECT_NE(std::find(names.begin(), names.end(), Cells(run, 10, 30, 34)), names.end());
  // Nothing of the course runs over the card's frame or over the next tee's label.
  const auto& screen = run.machine.platform.screen;
  for (int row = 9; row <= 14; ++row) {
    for (int column : {12, 68}) {
      EXPECT_EQ(screen.At(row, column), (pc::Cell{0xBA, 1, 7})) << row << ", " << column;
    }
  }
  EXPECT_EQ(screen.At(8, 68).character, 0xBB);
  EXPECT_EQ(screen.At(15, 68).character, 0xBC);
  EXPECT_EQ(Cells(run, 13, 33, 8), "YEL / 2:");
  EXPECT_EQ(Cells(run, 13, 50, 8), "BLU / 3:");
  EXPECT_EQ(Cells(run, 14, 33, 8), "SLV / 5:");
  EXPECT_EQ(Cells(run, 14, 50, 8), "GLD / 6:");
  EXPECT_EQ(Cells(run, 13, 67, 1), " ");
  EXPECT_EQ(Cells(run, 14, 67, 1), " ");
  EXPECT_TRUE(SameFiles(FilesIn(folder.path()), before));
}

TEST_P(DamagedCourseFile, BrowsedRoundTheIndexChangesNoFile) {
  const auto count = Indexed().size();
  std::string script = Told() + "CB";
  if (count == 0) {
    script += "x";  // the message that there are no records
  } else {
    for (std::size_t i = 0; i <= count; ++i) script += "{PgDn}";
    script += "{PgUp}{PgUp}Q";
  }
  script += "Q";
  // The tunes of the box that tells of a file beyond the index's room, when it comes.
  std::size_t told_tunes = 0;
  if (!Told().empty()) {
    CourseRun told(folder.path());
    ASSERT_EQ(told.Run(Told()), End::kScriptEnded);
    told_tunes = told.machine.tones.strings.size();
    ASSERT_GT(told_tunes, 0u);
  }
  CourseRun run(folder.path());
  ASSERT_EQ(run.Run(script), End::kScriptEnded);
  EXPECT_TRUE(run.ShowsMainMenu()) << run.Row(2);
  // Every course the search finds was shown without a message (each plays the error
  // tune); the message that there are no records, or that a course was not found, is
  // the only one.
  EXPECT_EQ(run.machine.tones.strings.size() == told_tunes, count > 0 && Findable() == count)
      << run.machine.tones.strings.size();
  EXPECT_TRUE(SameFiles(FilesIn(folder.path()), before));
}

TEST_P(DamagedCourseFile, ListedCourseByCourseChangesNoFile) {
  const auto count = Indexed().size();
  CourseRun run(folder.path());
  ASSERT_EQ(run.Run(Told() + (count == 0 ? "CPxQ" : "CPE")), End::kScriptEnded);
  EXPECT_TRUE(run.ShowsMainMenu()) << run.Row(2);
  EXPECT_TRUE(SameFiles(FilesIn(folder.path()), before));
  const std::string& printed = run.machine.printer.bytes;
  if (count == 0) {
    EXPECT_EQ(printed, "");
    return;
  }
  const auto settings = ClubSettings();
  const std::string head = course::ModeCodes('E') + course::HeadingLine(settings.ProgramTitle, settings.HomeLocation);
  EXPECT_EQ(printed.substr(0, head.size()), head);
  const std::string block_start = "\r\n\r\n   " + std::string(70, '=') + "\r\n";
  std::size_t blocks = 0;
  for (auto at = printed.find(block_start); at != std::string::npos; at = printed.find(block_start, at + 1)) ++blocks;
  EXPECT_EQ(blocks, Findable());
}

TEST_P(DamagedCourseFile, PurgedLosingAndChangingNoRecord) {
  CourseRun run(folder.path());
  ASSERT_EQ(run.Run(Told() + "CDDx"), End::kScriptEnded);
  EXPECT_TRUE(run.ShowsMainMenu()) << run.Row(2);
  const auto stored = RecordsOf(GetParam().bytes);
  if (stored.size() > static_cast<std::size_t>(course::kIndexRoom)) {
    // Refused: a purge over a file larger than the index would drop what lies past it.
    EXPECT_TRUE(SameFiles(FilesIn(folder.path()), before));
    return;
  }
  std::vector<std::string> kept;
  std::vector<std::string> archived;
  for (const auto& record : stored) (IsMarked(record) ? archived : kept).push_back(record);
  auto sorted = [](std::vector<std::string> records) {
    std::sort(records.begin(), records.end());
    return records;
  };
  const auto course_file = folder.Read("ITEM.002");
  EXPECT_EQ(course_file.size() % course::kRecordLength, 0u);
  EXPECT_EQ(sorted(RecordsOf(course_file)), sorted(kept));
  if (archived.empty()) {
    EXPECT_EQ(folder.Read("ITEM.990"), "");
  } else {
    EXPECT_EQ(sorted(RecordsOf(folder.Read("ITEM.990"))), sorted(archived));
  }
  EXPECT_FALSE(folder.Exists("ITEM.020"));
  EXPECT_FALSE(folder.Exists("ITEM.025"));
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedCourseFile, ::testing::ValuesIn(DamagedFiles()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace robustness_test
