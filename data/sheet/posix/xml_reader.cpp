// The XML of a spreadsheet file read with expat, the XML parser of every Linux system.

#include <expat.h>

#include <memory>

#include "data/sheet/posix/expat_library.h"
#include "data/sheet/xml_tree.h"

namespace sheet {

namespace {

// Between a namespace and a local name in the names expat gives.
constexpr char kSpaceEnd = '\x01';

// What expat's callbacks share, reached through the user data pointer. The pointers in open stay
// good while the tree grows: a new child may move its earlier siblings, but those have ended and
// are no longer in open.
struct Builder {
  const ExpatLibrary* expat = nullptr;
  XML_Parser parser = nullptr;
  XmlNode root;
  std::vector<XmlNode*> open;  // the elements not yet ended, the innermost last
  std::size_t nodes = 0;
  bool declared_type = false;
  bool too_many = false;
};

// Counts a node; past the most, stops the parser (an exception may not pass through
// expat's C frames).
bool Counted(Builder& builder) {
  // Exactly kMostXmlNodes nodes pass and the next is refused. The flag tells ParseXml why the
  // parse failed, as expat itself reports only an abort.
  if (++builder.nodes <= kMostXmlNodes) return true;
  builder.too_many = true;
  builder.expat->StopParser(builder.parser, XML_FALSE);
  return false;
}

// With kSpaceEnd between them, "urn:x" and "p" come apart into space and name; a name in no
// namespace has no separator and gets an empty space. XML allows no such character in a document,
// so the split is unambiguous.
void SplitName(const XML_Char* full, std::string& space, std::string& name) {
  const std::string_view text(full);
  const auto end = text.find(kSpaceEnd);
  if (end == std::string_view::npos) {
    space.clear();
    name = text;
  } else {
    space = text.substr(0, end);
    name = text.substr(end + 1);
  }
}

void Started(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& builder = *static_cast<Builder*>(data);
  if (!Counted(builder)) return;
  XmlNode* node = &builder.root;
  if (!builder.open.empty()) node = &builder.open.back()->children.emplace_back();
  SplitName(name, node->space, node->name);
  // Names and values alternate up to a null pointer, hence the step of two.
  for (const XML_Char** at = attributes; *at != nullptr; at += 2) {
    auto& attribute = node->attributes.emplace_back();
    SplitName(at[0], attribute.space, attribute.name);
    attribute.value = at[1];
  }
  builder.open.push_back(node);
}

// After a stop expat may still report the end of an empty element that Started refused, which pops
// its parent; this does no harm, as the failed parse discards the tree.
void Ended(void* data, const XML_Char* /*name*/) {
  auto& builder = *static_cast<Builder*>(data);
  if (!builder.open.empty()) builder.open.pop_back();
}

void Text(void* data, const XML_Char* text, int length) {
  auto& builder = *static_cast<Builder*>(data);
  if (builder.open.empty()) return;
  auto& children = builder.open.back()->children;
  // Expat may hand over one text in several calls, at an entity or a line break for instance. The
  // pieces join in one node, so "a&amp;b" is a single "a&b" and counts once.
  if (children.empty() || !children.back().IsText()) {
    if (!Counted(builder)) return;
    children.emplace_back();
  }
  children.back().text.append(text, static_cast<std::size_t>(length));
}

void DeclaredType(void* data, const XML_Char* /*name*/, const XML_Char* /*system*/, const XML_Char* /*public*/,
                  int /*internal*/) {
  auto& builder = *static_cast<Builder*>(data);
  builder.declared_type = true;
  builder.expat->StopParser(builder.parser, XML_FALSE);
}

}  // namespace

XmlNode ParseXml(std::string_view bytes) {
  if (DeclaresDocumentType(bytes)) throw XmlUnreadable("its XML declares a document type");
  // Declared before the parser and so destroyed after it: ParserFree is code of this library and
  // must still be loaded when it runs.
  const ExpatLibrary expat;
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(expat.ParserCreateNS(nullptr, kSpaceEnd),
                                                                            expat.ParserFree);
  if (!parser) throw XmlUnreadable("there is no memory to read its XML");
  Builder builder;
  builder.expat = &expat;
  builder.parser = parser.get();
  expat.SetUserData(parser.get(), &builder);
  expat.SetElementHandler(parser.get(), &Started, &Ended);
  expat.SetCharacterDataHandler(parser.get(), &Text);
  expat.SetStartDoctypeDeclHandler(parser.get(), &DeclaredType);
  // Fed in parts, as expat counts a length in an int.
  constexpr std::size_t kPart = std::size_t{1} << 24;
  // 40,000,000 bytes go in as two parts of 16,777,216 and a last one of 6,445,568. The body runs
  // once even for empty input, so that expat is told of the end and reports the missing root
  // element.
  do {
    const std::size_t part = std::min(bytes.size(), kPart);
    const bool last = part == bytes.size();
    if (expat.Parse(parser.get(), bytes.data(), static_cast<int>(part), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      // The callbacks' own reasons come first, since a stopped parser also makes Parse fail and
      // would otherwise be reported as badly formed XML.
      if (builder.declared_type) throw XmlUnreadable("its XML declares a document type");
      if (builder.too_many) throw XmlUnreadable("its XML holds more than " + std::to_string(kMostXmlNodes) + " parts");
      throw XmlUnreadable("its XML is not well formed at line " +
                          std::to_string(expat.GetCurrentLineNumber(parser.get())) + ": " +
                          expat.ErrorString(expat.GetErrorCode(parser.get())));
    }
    bytes.remove_prefix(part);
  } while (!bytes.empty());
  return std::move(builder.root);
}

}  // namespace sheet
