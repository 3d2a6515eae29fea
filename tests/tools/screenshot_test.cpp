#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/posix/command_output.h"
#include "tests/support/temp_folder.h"
#include "tools/sample_club/script_end_screen.h"
#include "tools/screenshot/picture_table.h"
#include "tools/screenshot/svg_screen.h"

namespace {

// A picture read by a real XML parser (xmllint): whether it is well-formed, and the
// string values of XPath expressions over it. The SVG namespace is the default one, so
// elements are selected by their local name.
class Picture {
 public:
  explicit Picture(const std::string& svg) { folder_.Write("picture.svg", svg); }

  // What the parser has against the document; empty when it is well-formed.
  std::string Faults() const {
    const auto result = test_support::RunCommand({"xmllint", "--noout", folder_.PathOf("picture.svg")});
    return result.status == 0 ? "" : "xmllint: " + result.output;
  }

  std::string Value(const std::string& xpath) const {
    auto result = test_support::RunCommand({"xmllint", "--xpath", xpath, folder_.PathOf("picture.svg")});
    if (result.status != 0) throw std::runtime_error("xmllint --xpath " + xpath + ": " + result.output);
    if (!result.output.empty() && result.output.back() == '\n') result.output.pop_back();
    return result.output;
  }

  // The values of the attribute `name` of every `element`, in the document's order.
  std::vector<std::string> Attributes(const std::string& element, const std::string& name) const {
    std::istringstream listed(Value("//*[local-name()='" + element + "']/@" + name));
    std::vector<std::string> values;
    for (std::string item; listed >> item;) {
      const std::string prefix = name + "=\"";
      if (item.rfind(prefix, 0) != 0 || item.back() != '"') throw std::runtime_error("odd attribute " + item);
      values.push_back(item.substr(prefix.size(), item.size() - prefix.size() - 1));
    }
    return values;
  }

 private:
  test_support::TempFolder folder_;
};

// The XPath of the rect or the text of the cell at row and column (from 1).
std::string CellRect(int row, int column) {
  return "//*[local-name()='rect'][@x='" + std::to_string((column - 1) * screenshot::kCellWidth) + "'][@y='" +
         std::to_string((row - 1) * screenshot::kCellHeight) + "']";
}

std::string CellText(int row, int column) {
  return "//*[local-name()='text'][@x='" +
         std::to_string((column - 1) * screenshot::kCellWidth + screenshot::kCellWidth / 2) + "'][@y='" +
         std::to_string((row - 1) * screenshot::kCellHeight) + "']";
}

void Put(pc::Page& page, int row, int column, std::uint8_t character, int foreground, int background) {
  page[static_cast<std::size_t>((row - 1) * pc::kScreenColumns + column - 1)] =
      pc::Cell{character, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
}

// The build maps the source folder out of __FILE__, so the folder is given by name.
std::filesystem::path SourceFolder() { return TEEWISE_SOURCE_DIR; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Screenshot, CoursesMainMenuIsAWellFormedPictureOfEveryCell) {
  const auto page =
      sample_club::ScreenAtScriptEnd(sample_club::Program::kCourse, {.courses = true, .settings = true}, "");
  const Picture picture(screenshot::ScreenToSvg(page));
  ASSERT_EQ(picture.Faults(), "");

  EXPECT_EQ(picture.Value("name(/*)"), "svg");
  EXPECT_EQ(picture.Value("namespace-uri(/*)"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(picture.Value("string(/*/@viewBox)"), "0 0 800 500");
  const auto xs = picture.Attributes("rect", "x");
  const auto ys = picture.Attributes("rect", "y");
  ASSERT_EQ(xs.size(), 2000u);
  ASSERT_EQ(ys.size(), 2000u);
  std::set<std::pair<std::string, std::string>> places;
  for (std::size_t i = 0; i < xs.size(); ++i) places.emplace(xs[i], ys[i]);
  EXPECT_EQ(places.size(), 2000u);

  // The blinking yellow "F2" over the red caution window: drawn yellow, not blinking.
  EXPECT_EQ(picture.Value("count(" + CellRect(20, 37) + ")"), "1");
  EXPECT_EQ(picture.Value("count(" + CellText(20, 37) + ")"), "1");
  EXPECT_EQ(picture.Value("string(" + CellRect(20, 37) + "/@fill)"), "#AA0000");
  EXPECT_EQ(picture.Value("string(" + CellText(20, 37) + "/@fill)"), "#FFFF55");
  EXPECT_EQ(picture.Value("string(" + CellText(20, 37) + ")"), "F");
  EXPECT_EQ(picture.Value("string(" + CellText(20, 38) + ")"), "2");
}

TEST(Screenshot, CellsShowTheirCharacterAsUnicodeInTheirColours) {
  pc::Page page{};
  page.fill(pc::Cell{' ', 7, 0});
  Put(page, 1, 1, 0xC9, 14, 1);  // double-line corner
  Put(page, 1, 2, '<', 28, 4);   // blinking light red
  Put(page, 1, 3, '&', 15, 3);
  Put(page, 25, 80, 0xDB, 9, 6);  // full block
  Put(page, 2, 1, 0x00, 7, 5);    // shows as a blank
  Put(page, 2, 2, 0xFF, 7, 2);    // non-breaking space
  const Picture picture(screenshot::ScreenToSvg(page));
  ASSERT_EQ(picture.Faults(), "");

  // Characters as the parser reads them: the markup characters escaped in the file.
  const struct {
    int row, column;
    std::string text, text_fill, rect_fill;
  } cells[] = {
      {1, 1, "\u2554", "#FFFF55", "#0000AA"},
      {1, 2, "<", "#FF5555", "#AA0000"},
      {1, 3, "&", "#FFFFFF", "#00AAAA"},
      {25, 80, "\u2588", "#5555FF", "#AA5500"},
  };
  EXPECT_EQ(picture.Value("count(//*[local-name()='text'])"), "4");
  for (const auto& cell : cells) {
    EXPECT_EQ(picture.Value("string(" + CellText(cell.row, cell.column) + ")"), cell.text)
        << cell.row << "," << cell.column;
    EXPECT_EQ(picture.Value("string(" + CellText(cell.row, cell.column) + "/@fill)"), cell.text_fill) << cell.text;
    EXPECT_EQ(picture.Value("string(" + CellRect(cell.row, cell.column) + "/@fill)"), cell.rect_fill) << cell.text;
  }
  EXPECT_EQ(picture.Value("string(" + CellRect(2, 1) + "/@fill)"), "#AA00AA");
  EXPECT_EQ(picture.Value("count(" + CellText(2, 1) + ")"), "0");  // byte 0 shows as a blank
  EXPECT_EQ(picture.Value("count(" + CellText(2, 2) + ")"), "0");  // so does the non-breaking space
}

TEST(Screenshot, AScriptThatEndsTheProgramMakesNoPicture) {
  // F2 shows the shut-down screen, and its next key ends the program.
  EXPECT_THROW(sample_club::ScreenAtScriptEnd(sample_club::Program::kCourse, {}, "{F2}x"), std::runtime_error);
  EXPECT_THROW(sample_club::ScreenAtScriptEnd(sample_club::Program::kCourse, {}, "{NoSuchKey}"), std::runtime_error);
}

TEST(PictureTable, LinesGiveNameProgramSeedsAndTheRestAsScript) {
  const auto pictures = screenshot::ParsePictureTable(
      "# name program seeds script\n"
      "\n"
      "menu   MODC  settings,courses   C{Enter} THE  CLUB \n"
      "first  MODS  -\n");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].name, "menu");
  EXPECT_EQ(pictures[0].program, sample_club::Program::kCourse);
  EXPECT_TRUE(pictures[0].seeds.courses);
  EXPECT_TRUE(pictures[0].seeds.settings);
  EXPECT_EQ(pictures[0].script, "C{Enter} THE  CLUB");
  EXPECT_EQ(pictures[1].program, sample_club::Program::kStartup);
  EXPECT_FALSE(pictures[1].seeds.courses || pictures[1].seeds.settings);
  EXPECT_EQ(pictures[1].script, "");

  EXPECT_THROW(screenshot::ParsePictureTable("a MODX -\n"), std::invalid_argument);
  EXPECT_THROW(screenshot::ParsePictureTable("a MODC course\n"), std::invalid_argument);
  EXPECT_THROW(screenshot::ParsePictureTable("a MODC\n"), std::invalid_argument);
  EXPECT_THROW(screenshot::ParsePictureTable("a MODC -\na MODS -\n"), std::invalid_argument);
}

// The pictures of the documentation are those the table makes today: a change of a
// screen that the pictures show needs `make screenshots`.
TEST(PictureTable, ThePicturesOfTheDocumentationAreCurrent) {
  const auto pictures = screenshot::ParsePictureTable(ReadFile(SourceFolder() / "tools/screenshot/pictures.txt"));
  ASSERT_FALSE(pictures.empty());
  for (const auto& picture : pictures) {
    const auto made =
        screenshot::ScreenToSvg(sample_club::ScreenAtScriptEnd(picture.program, picture.seeds, picture.script));
    EXPECT_EQ(Picture(made).Faults(), "") << picture.name;
    EXPECT_TRUE(made == ReadFile(SourceFolder() / "docs/screens" / (picture.name + ".svg")))
        << picture.name << ".svg is out of date: run make screenshots";
  }
}

}  // namespace
