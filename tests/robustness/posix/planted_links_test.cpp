// Links planted in a club folder that the office's users share: a link under the name
// of each data file, pointing at a file outside the folder or at nothing, or a second
// name (a hard link) of a file outside the folder. Whatever the program does with that
// name is refused through its error trap with error 75, and the file the link points
// at stays byte for byte as it was (or is not created); the program's other files are
// untouched.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace robustness_test {
namespace {

const std::vector<course::CourseRecord> kStored = {Course("3", "CHARLIE", true), Course("2", "BRAVO"),
                                                   Course("1", "ALPHA", true)};
const std::vector<course::CourseRecord> kArchived = {Course("0", "ZULU", true)};

enum class Program { kCourse, kStartup };

struct PlantedLink {
  const char* name;  // the data file's name the link takes
  Program program;
  const char* script;  // from the start to the step that meets the link
};

void PrintTo(const PlantedLink& link, std::ostream* out) { *out << link.name << " on " << link.script; }

const PlantedLink kLinks[] = {
    {"ITEM.002", Program::kCourse, ""},     // the course file, opened at the main menu
    {"ITEM.003", Program::kCourse, ""},     // the settings, read at the start
    {"ITEM.003", Program::kStartup, ""},    // the settings, looked for at the start
    {"ITEM.990", Program::kCourse, "CDD"},  // the archive, opened by the purge
    {"ITEM.020", Program::kCourse, "CDD"},  // the work file, cleared and created by the purge
    {"ITEM.025", Program::kCourse, "CDD"},  // the old course file's name, cleared before the swap
    {"ITEM.021", Program::kCourse, ""},     // the purge's journal, looked at by every start
    {"TEEWISE.LCK", Program::kCourse, ""},  // the folder lock's file, opened at the main menu
};

enum class Planted { kLinkOutside, kDanglingLink, kHardLinkOutside };

class PlantedLinks : public ::testing::TestWithParam<PlantedLink> {};

TEST_P(PlantedLinks, AreRefusedWithError75AndNothingIsWrittenThroughThem) {
  const PlantedLink& link = GetParam();
  const std::string kOutsideBytes = "echo a user's shell start-up file\n";
  for (Planted planted : {Planted::kLinkOutside, Planted::kDanglingLink, Planted::kHardLinkOutside}) {
    const bool dangling = planted == Planted::kDanglingLink;
    SCOPED_TRACE(dangling                               ? "a dangling link"
                 : planted == Planted::kHardLinkOutside ? "a hard link of a file outside the folder"
                                                        : "a link to a file outside the folder");
    test_support::TempFolder outside;
    test_support::TempFolder club;
    WriteSettings(club.path());
    club.Write("ITEM.002", CourseFileBytes(kStored));
    club.Write("ITEM.990", CourseFileBytes(kArchived));
    FolderFiles before = FilesIn(club.path());
    std::erase_if(before, [&](const auto& file) { return file.first == link.name; });
    std::remove(club.PathOf(link.name).c_str());
    if (!dangling) outside.Write("target", kOutsideBytes);
    if (planted == Planted::kHardLinkOutside) {
      ASSERT_EQ(::link(outside.PathOf("target").c_str(), club.PathOf(link.name).c_str()), 0);
    } else {
      ASSERT_EQ(symlink(outside.PathOf("target").c_str(), club.PathOf(link.name).c_str()), 0);
    }

    if (link.program == Program::kCourse) {
      CourseRun run(club.path());
      ASSERT_EQ(run.Run(link.script), End::kScriptEnded);
      EXPECT_EQ(run.FlashNumber(), 75) << run.Row(10);
    } else {
      StartupRun run(club.path());
      EXPECT_EQ(run.Run(link.script), End::kFailure);
      EXPECT_EQ(run.fatal, 75);
    }

    if (dangling) {
      EXPECT_FALSE(outside.Exists("target")) << "the link's target was created";
    } else {
      EXPECT_EQ(outside.Read("target"), kOutsideBytes);
    }
    ASSERT_EQ(unlink(club.PathOf(link.name).c_str()), 0) << "the link itself is gone";
    EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
  }
}

INSTANTIATE_TEST_SUITE_P(DataFiles, PlantedLinks, ::testing::ValuesIn(kLinks), [](const auto& test) {
  std::string name = std::string(test.param.program == Program::kCourse ? "MODC_" : "MODS_") + test.param.name +
                     (*test.param.script != '\0' ? "_purge" : "_start");
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
});

}  // namespace
}  // namespace robustness_test
