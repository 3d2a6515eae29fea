#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/screenshot/headless_run.h"
#include "tools/screenshot/picture_table.h"
#include "tools/screenshot/svg_screen.h"

namespace {

// An element of an XML document, as far as the pictures need it.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // the character data right inside it, entities as written
};

// Reads a document strictly enough to catch what would make it ill-formed: tags must
// nest and balance, attribute values be quoted, and character data hold no "<" and no
// "&" that does not start an entity. Throws std::runtime_error at the first fault.
std::vector<Element> ReadXml(const std::string& xml) {
  std::vector<Element> elements;
  std::vector<std::size_t> open;  // indexes into elements
  std::size_t at = 0;
  if (xml.rfind("<?xml ", 0) == 0) at = xml.find("?>") + 2;
  auto fail = [&](const std::string& what) { throw std::runtime_error(what + " at byte " + std::to_string(at)); };
  auto is_name = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_'; };
  while (at < xml.size()) {
    if (xml[at] != '<') {
      const std::size_t end = xml.find('<', at);
      const std::string data = xml.substr(at, end - at);
      for (std::size_t amp = data.find('&'); amp != std::string::npos; amp = data.find('&', amp + 1)) {
        const std::size_t semi = data.find(';', amp);
        const std::string entity = data.substr(amp, semi == std::string::npos ? 1 : semi - amp + 1);
        if (entity != "&amp;" && entity != "&lt;" && entity != "&gt;" && entity != "&quot;" && entity != "&apos;")
          fail("bad entity " + entity);
      }
      if (open.empty()) {
        if (data.find_first_not_of(" \n") != std::string::npos) fail("text outside the root");
      } else {
        elements[open.back()].text += data;
      }
      if (end == std::string::npos) break;
      at = end;
      continue;
    }
    ++at;
    if (at < xml.size() && xml[at] == '/') {
      const std::size_t end = xml.find('>', at);
      if (end == std::string::npos) fail("unclosed end tag");
      const std::string name = xml.substr(at + 1, end - at - 1);
      if (open.empty() || elements[open.back()].name != name) fail("end tag </" + name + "> does not match");
      open.pop_back();
      at = end + 1;
      if (open.empty() && xml.find_first_not_of(" \n", at) != std::string::npos) fail("content after the root");
      continue;
    }
    if (open.empty() && !elements.empty()) fail("a second root");
    Element element;
    while (at < xml.size() && is_name(xml[at])) element.name += xml[at++];
    if (element.name.empty()) fail("a tag without a name");
    while (true) {
      while (at < xml.size() && (xml[at] == ' ' || xml[at] == '\n')) ++at;
      if (at >= xml.size()) fail("unclosed tag");
      if (xml[at] == '>' || xml.compare(at, 2, "/>") == 0) break;
      std::string attribute;
      while (at < xml.size() && is_name(xml[at])) attribute += xml[at++];
      if (attribute.empty() || xml.compare(at, 2, "=\"") != 0) fail("an attribute without a quoted value");
      const std::size_t end = xml.find('"', at + 2);
      if (end == std::string::npos) fail("unclosed attribute value");
      const std::string value = xml.substr(at + 2, end - at - 2);
      if (value.find('<') != std::string::npos) fail("< in an attribute value");
      if (!element.attributes.emplace(attribute, value).second) fail("attribute " + attribute + " twice");
      at = end + 1;
    }
    const bool empty = xml[at] == '/';
    at += empty ? 2 : 1;
    elements.push_back(std::move(element));
    if (!empty) open.push_back(elements.size() - 1);
  }
  if (!open.empty()) throw std::runtime_error("element <" + elements[open.back()].name + "> is never closed");
  if (elements.empty()) throw std::runtime_error("no root element");
  return elements;
}

// The rect and the text (if any) of the cell at row and column (from 1).
struct CellPicture {
  const Element* rect = nullptr;
  const Element* text = nullptr;
};

CellPicture CellOf(const std::vector<Element>& elements, int row, int column) {
  const std::string left = std::to_string((column - 1) * screenshot::kCellWidth);
  const std::string centre = std::to_string((column - 1) * screenshot::kCellWidth + screenshot::kCellWidth / 2);
  const std::string top = std::to_string((row - 1) * screenshot::kCellHeight);
  CellPicture cell;
  for (const auto& element : elements) {
    if (element.name == "rect" && element.attributes.at("x") == left && element.attributes.at("y") == top)
      cell.rect = &element;
    if (element.name == "text" && element.attributes.at("x") == centre && element.attributes.at("y") == top)
      cell.text = &element;
  }
  return cell;
}

int CountOf(const std::vector<Element>& elements, const std::string& name) {
  return static_cast<int>(
      std::count_if(elements.begin(), elements.end(), [&](const Element& e) { return e.name == name; }));
}

void Put(platform::Page& page, int row, int column, std::uint8_t character, int foreground, int background) {
  page[static_cast<std::size_t>((row - 1) * platform::kScreenColumns + column - 1)] =
      platform::Cell{character, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
}

std::filesystem::path SourceFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Screenshot, CoursesMainMenuIsAWellFormedPictureOfEveryCell) {
  const auto page =
      screenshot::ScreenAtScriptEnd(screenshot::Program::kCourse, {.courses = true, .settings = true}, "");
  const auto elements = ReadXml(screenshot::ScreenToSvg(page));

  EXPECT_EQ(elements.front().name, "svg");
  EXPECT_EQ(elements.front().attributes.at("viewBox"), "0 0 800 500");
  ASSERT_EQ(CountOf(elements, "rect"), 2000);
  std::set<std::pair<std::string, std::string>> places;
  for (const auto& element : elements)
    if (element.name == "rect") places.emplace(element.attributes.at("x"), element.attributes.at("y"));
  EXPECT_EQ(places.size(), 2000u);

  // The blinking yellow "F2" over the red caution window: drawn yellow, not blinking.
  const CellPicture f = CellOf(elements, 20, 37);
  ASSERT_NE(f.rect, nullptr);
  ASSERT_NE(f.text, nullptr);
  EXPECT_EQ(f.rect->attributes.at("fill"), "#AA0000");
  EXPECT_EQ(f.text->attributes.at("fill"), "#FFFF55");
  EXPECT_EQ(f.text->text, "F");
  EXPECT_EQ(CellOf(elements, 20, 38).text->text, "2");
}

TEST(Screenshot, CellsShowTheirCharacterAsUnicodeInTheirColours) {
  platform::Page page{};
  page.fill(platform::Cell{' ', 7, 0});
  Put(page, 1, 1, 0xC9, 14, 1);  // double-line corner
  Put(page, 1, 2, '<', 28, 4);   // blinking light red
  Put(page, 1, 3, '&', 15, 3);
  Put(page, 25, 80, 0xDB, 9, 6);  // full block
  Put(page, 2, 1, 0x00, 7, 5);    // shows as a blank
  Put(page, 2, 2, 0xFF, 7, 2);    // non-breaking space
  const auto elements = ReadXml(screenshot::ScreenToSvg(page));

  EXPECT_EQ(CountOf(elements, "text"), 4);
  EXPECT_EQ(CellOf(elements, 1, 1).text->text, "\u2554");
  EXPECT_EQ(CellOf(elements, 1, 1).text->attributes.at("fill"), "#FFFF55");
  EXPECT_EQ(CellOf(elements, 1, 1).rect->attributes.at("fill"), "#0000AA");
  EXPECT_EQ(CellOf(elements, 1, 2).text->text, "&lt;");
  EXPECT_EQ(CellOf(elements, 1, 2).text->attributes.at("fill"), "#FF5555");
  EXPECT_EQ(CellOf(elements, 1, 3).text->text, "&amp;");
  EXPECT_EQ(CellOf(elements, 25, 80).text->text, "\u2588");
  EXPECT_EQ(CellOf(elements, 25, 80).rect->attributes.at("fill"), "#AA5500");
  EXPECT_EQ(CellOf(elements, 2, 1).rect->attributes.at("fill"), "#AA00AA");
  EXPECT_EQ(CellOf(elements, 2, 2).text, nullptr);
}

TEST(Screenshot, AScriptThatEndsTheProgramMakesNoPicture) {
  // F2 shows the shut-down screen, and its next key ends the program.
  EXPECT_THROW(screenshot::ScreenAtScriptEnd(screenshot::Program::kCourse, {}, "{F2}x"), std::runtime_error);
  EXPECT_THROW(screenshot::ScreenAtScriptEnd(screenshot::Program::kCourse, {}, "{NoSuchKey}"), std::runtime_error);
}

TEST(PictureTable, LinesGiveNameProgramSeedsAndTheRestAsScript) {
  const auto pictures = screenshot::ParsePictureTable(
      "# name program seeds script\n"
      "\n"
      "menu   MODC  settings,courses   C{Enter} THE  CLUB \n"
      "first  MODS  -\n");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].name, "menu");
  EXPECT_EQ(pictures[0].program, screenshot::Program::kCourse);
  EXPECT_TRUE(pictures[0].seeds.courses);
  EXPECT_TRUE(pictures[0].seeds.settings);
  EXPECT_EQ(pictures[0].script, "C{Enter} THE  CLUB");
  EXPECT_EQ(pictures[1].program, screenshot::Program::kStartup);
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
        screenshot::ScreenToSvg(screenshot::ScreenAtScriptEnd(picture.program, picture.seeds, picture.script));
    EXPECT_TRUE(made == ReadFile(SourceFolder() / "docs/screens" / (picture.name + ".svg")))
        << picture.name << ".svg is out of date: run make screenshots";
  }
}

}  // namespace
