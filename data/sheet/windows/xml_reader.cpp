// The XML of a spreadsheet file read with XmlLite, the XML parser that is part of
// Windows. Its import library is not among mingw-w64's, so its one entry point is
// taken from the system's xmllite.dll when first needed.

#include <objidl.h>
#include <shlwapi.h>
#include <windows.h>
#include <xmllite.h>

#include <memory>

#include "data/sheet/xml_tree.h"

namespace sheet {

namespace {

// XmlLite's reader interface, {7279FC81-709D-4095-B63D-69FE4B0D9030}.
constexpr GUID kReaderInterface = {0x7279fc81, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};
// XmlLite lists xmlns declarations among the attributes, in this namespace, by which ParseXml
// tells them from real ones.
constexpr std::wstring_view kXmlnsSpace = L"http://www.w3.org/2000/xmlns/";

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// The lookup runs once, on the first call, and its result is kept, a null one too, so a failed
// load is not tried again. The library is not freed, as the kept pointer leads into it.
CreateReader ReaderMaker() {
  static const CreateReader maker = [] {
    HMODULE library = LoadLibraryW(L"xmllite.dll");
    if (library == nullptr) return CreateReader{nullptr};
    return reinterpret_cast<CreateReader>(reinterpret_cast<void*>(GetProcAddress(library, "CreateXmlReader")));
  }();
  return maker;
}

// Lets unique_ptr give up its one reference to a COM object on each way out, exceptions included.
struct Released {
  void operator()(IUnknown* object) const { object->Release(); }
};

// The first call measures and the second writes: "é" is one WCHAR but two bytes. With the length
// given no terminator is counted. A length of 0 returns early because WideCharToMultiByte takes it
// for an error.
std::string Utf8(const WCHAR* text, UINT length) {
  if (length == 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

[[noreturn]] void NotRead(IXmlReader& reader) {
  UINT line = 0;
  reader.GetLineNumber(&line);
  throw XmlUnreadable("its XML is not well formed at line " + std::to_string(line));
}

void Check(IXmlReader& reader, HRESULT status) {
  // Only failures throw; S_FALSE is a success code and passes, so the end of the input needs its
  // own test in ParseXml.
  if (FAILED(status)) NotRead(reader);
}

// Reads the names of whatever the reader stands on, an element or an attribute. The text belongs
// to the reader and lasts only until it moves, so it is copied at once.
void Named(IXmlReader& reader, std::string& space, std::string& name) {
  const WCHAR* text = nullptr;
  UINT length = 0;
  Check(reader, reader.GetNamespaceUri(&text, &length));
  space = Utf8(text, length);
  Check(reader, reader.GetLocalName(&text, &length));
  name = Utf8(text, length);
}

}  // namespace

XmlNode ParseXml(std::string_view bytes) {
  if (DeclaresDocumentType(bytes)) throw XmlUnreadable("its XML declares a document type");
  const CreateReader maker = ReaderMaker();
  if (maker == nullptr) throw XmlUnreadable("Windows' XML reader (xmllite.dll) cannot be loaded");
  const std::unique_ptr<IStream, Released> stream(
      SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
  if (!stream) throw XmlUnreadable("there is no memory to read its XML");
  IXmlReader* made = nullptr;
  if (FAILED(maker(kReaderInterface, reinterpret_cast<void**>(&made), nullptr))) {
    throw XmlUnreadable("Windows' XML reader cannot be started");
  }
  const std::unique_ptr<IXmlReader, Released> reader(made);
  // With document types prohibited, Read fails at one instead of processing its entities.
  reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
  Check(*reader, reader->SetInput(stream.get()));

  XmlNode root;
  bool rooted = false;
  // The elements not yet ended, the innermost last. Only the innermost gains children, so the
  // siblings such a growth may move are ones that have ended, and the pointers here stay good.
  std::vector<XmlNode*> open;
  XmlNodeType type = XmlNodeType_None;
  std::size_t nodes = 0;
  for (;;) {
    const HRESULT status = reader->Read(&type);
    if (status == S_FALSE) break;
    Check(*reader, status);
    // Counts what Read returns, end tags and comments among them, so the count runs ahead of the
    // tree's own nodes.
    if (++nodes > kMostXmlNodes) {
      throw XmlUnreadable("its XML holds more than " + std::to_string(kMostXmlNodes) + " parts");
    }
    switch (type) {
      case XmlNodeType_Element: {
        XmlNode* node = &root;
        if (!open.empty()) {
          node = &open.back()->children.emplace_back();
        } else if (rooted) {
          // Nothing is open though a root was seen, so this is a second top-level element, which
          // would overwrite the first.
          NotRead(*reader);
        }
        rooted = true;
        Named(*reader, node->space, node->name);
        // Asked while the reader stands on the element, before the loop below moves it to the
        // attributes. No end tag is reported for <b/>, so pushing it would leave it open and make
        // the next sibling its child.
        const bool empty = reader->IsEmptyElement() != FALSE;
        for (HRESULT more = reader->MoveToFirstAttribute(); more == S_OK; more = reader->MoveToNextAttribute()) {
          XmlAttribute attribute;
          Named(*reader, attribute.space, attribute.name);
          const WCHAR* uri = nullptr;
          UINT uri_length = 0;
          Check(*reader, reader->GetNamespaceUri(&uri, &uri_length));
          if (std::wstring_view(uri, uri_length) == kXmlnsSpace) continue;  // a declaration, as expat drops them
          const WCHAR* value = nullptr;
          UINT length = 0;
          Check(*reader, reader->GetValue(&value, &length));
          attribute.value = Utf8(value, length);
          node->attributes.push_back(std::move(attribute));
        }
        reader->MoveToElement();
        if (!empty) open.push_back(node);
        break;
      }
      case XmlNodeType_EndElement:
        if (!open.empty()) open.pop_back();
        break;
      case XmlNodeType_Text:
      case XmlNodeType_CDATA:
      // White space alone is kept as text too, since it may be a cell's content. Neighbouring
      // pieces join in one node: "a<![CDATA[b]]>" gives a single "ab". Outside the root there is
      // no node to hold it.
      case XmlNodeType_Whitespace: {
        if (open.empty()) break;
        const WCHAR* value = nullptr;
        UINT length = 0;
        Check(*reader, reader->GetValue(&value, &length));
        auto& children = open.back()->children;
        if (children.empty() || !children.back().IsText()) children.emplace_back();
        children.back().text += Utf8(value, length);
        break;
      }
      case XmlNodeType_DocumentType: throw XmlUnreadable("its XML declares a document type");
      default: break;
    }
  }
  // The end of the input alone does not prove a whole document: one without a root, or with an
  // element still open, is refused and not returned as a partial tree.
  if (!rooted || !open.empty()) throw XmlUnreadable("its XML ends before its last element");
  return root;
}

}  // namespace sheet
