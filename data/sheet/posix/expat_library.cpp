/*
 * Loads the system's expat by its soname and fills the pointers through which ParseXml calls it.
 * Unavailable is handed over as the way to report a failure, and turns it into XmlUnreadable. Each
 * name must fit its member, as the compiler cannot compare them.
 */
#include "data/sheet/posix/expat_library.h"

#include <string>

#include "data/sheet/xml_tree.h"

namespace sheet {

namespace {

[[noreturn]] void Unavailable(const std::string& why) { throw XmlUnreadable(why); }

}  // namespace

ExpatLibrary::ExpatLibrary() : library_("expat", "libexpat.so.1", Unavailable) {
  library_.Find("XML_ParserCreateNS", ParserCreateNS);
  library_.Find("XML_ParserFree", ParserFree);
  library_.Find("XML_SetUserData", SetUserData);
  library_.Find("XML_SetElementHandler", SetElementHandler);
  library_.Find("XML_SetCharacterDataHandler", SetCharacterDataHandler);
  library_.Find("XML_SetStartDoctypeDeclHandler", SetStartDoctypeDeclHandler);
  library_.Find("XML_Parse", Parse);
  library_.Find("XML_StopParser", StopParser);
  library_.Find("XML_GetCurrentLineNumber", GetCurrentLineNumber);
  library_.Find("XML_GetErrorCode", GetErrorCode);
  library_.Find("XML_ErrorString", ErrorString);
}

}  // namespace sheet
