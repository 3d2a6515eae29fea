/*
 * Looks up attributes and children of a parsed tree by namespace and local name, and handles plain
 * text on both sides of it: DeclaresDocumentType scans a document's prolog, and XmlEscaped
 * prepares text for the writers.
 */
#include "data/sheet/xml_tree.h"

#include <algorithm>

namespace sheet {

// A missing attribute and an empty one look the same here; HasAttribute tells them apart.
std::string XmlNode::Attribute(std::string_view in_space, std::string_view local) const {
  for (const auto& attribute : attributes) {
    if (attribute.name == local && attribute.space == in_space) return attribute.value;
  }
  return {};
}

bool XmlNode::HasAttribute(std::string_view in_space, std::string_view local) const {
  return std::any_of(attributes.begin(), attributes.end(), [&](const XmlAttribute& attribute) {
    return attribute.name == local && attribute.space == in_space;
  });
}

const XmlNode* XmlNode::Child(std::string_view in_space, std::string_view local) const {
  for (const auto& child : children) {
    if (child.Is(in_space, local)) return &child;
  }
  return nullptr;
}

// Skips a byte order mark, then blanks, instructions and comments, until something else begins.
// After "<?xml ...?>" and a comment, "<!DOCTYPE" gives true and "<workbook" false.
bool DeclaresDocumentType(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  for (;;) {
    const auto start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    bytes.remove_prefix(start);
    std::string_view end;
    if (bytes.starts_with("<?")) {
      end = "?>";
    } else if (bytes.starts_with("<!--")) {
      end = "-->";
    } else {
      return bytes.starts_with("<!DOCTYPE");
    }
    const auto closed = bytes.find(end, 2);
    if (closed == std::string_view::npos) return false;
    bytes.remove_prefix(closed + end.size());
  }
}

// Goes through the input once, so the ampersands it adds are not escaped again. The bytes of
// longer UTF-8 characters match no case and pass unchanged.
std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      // A line break or a tab inside an attribute would be read back as a blank.
      case '\n': escaped += "&#10;"; break;
      case '\r': escaped += "&#13;"; break;
      case '\t': escaped += "&#9;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace sheet
