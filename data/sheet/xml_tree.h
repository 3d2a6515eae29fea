#pragma once
// An XML document of a spreadsheet file read whole into a tree. Names are known by
// their namespace and local name, never by the prefix a writer chose, so that a file
// saved by one spreadsheet ("x:c") reads as one saved by another ("c"). A document
// with a document type declaration is refused: the files of a spreadsheet have none,
// and entities declared in one are the way to make a small file unpack to gigabytes.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

struct XmlAttribute {
  std::string space;  // the namespace, empty for none
  std::string name;   // the local name
  std::string value;
};

// An element, or a piece of text between elements (its `name` empty).
struct XmlNode {
  std::string space;
  std::string name;
  std::vector<XmlAttribute> attributes;
  std::vector<XmlNode> children;
  std::string text;  // of a text node alone

  bool IsText() const { return name.empty(); }
  bool Is(std::string_view in_space, std::string_view local) const { return name == local && space == in_space; }
  // The value of an attribute, empty when the element has none of that name.
  std::string Attribute(std::string_view in_space, std::string_view local) const;
  bool HasAttribute(std::string_view in_space, std::string_view local) const;
  // The first child element of that name, or null.
  const XmlNode* Child(std::string_view in_space, std::string_view local) const;
};

// A document that is no well-formed XML, or holds a document type declaration.
class XmlUnreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most elements and texts a document may hold: far more than a sheet of a course
// file's courses, so that a small hostile zip cannot fill the memory with a tree.
inline constexpr std::size_t kMostXmlNodes = 1'000'000;

// The root element of the document `bytes`, read by the system's XML parser.
XmlNode ParseXml(std::string_view bytes);

// Whether the document's prolog holds a document type declaration; each parser is set
// to refuse one too, and this says so in the same words on both systems.
bool DeclaresDocumentType(std::string_view bytes);

// Text for the inside of an element or of an attribute in double quotes.
std::string XmlEscaped(std::string_view text);

}  // namespace sheet
