#pragma once
// expat, loaded while a spreadsheet's XML is read and not before: the data command's
// other commands, --version among them, map none of its pages and take no time to
// relocate it.

#include <expat.h>

#include "platform/posix/loaded_library.h"

namespace sheet {

// The library from a read's beginning to its end, with the functions the reading
// calls. Throws XmlUnreadable when the system has no expat to load.
class ExpatLibrary {
 public:
  ExpatLibrary();
  ExpatLibrary(const ExpatLibrary&) = delete;
  ExpatLibrary& operator=(const ExpatLibrary&) = delete;

  decltype(&XML_ParserCreateNS) ParserCreateNS = nullptr;
  decltype(&XML_ParserFree) ParserFree = nullptr;
  decltype(&XML_SetUserData) SetUserData = nullptr;
  decltype(&XML_SetElementHandler) SetElementHandler = nullptr;
  decltype(&XML_SetCharacterDataHandler) SetCharacterDataHandler = nullptr;
  decltype(&XML_SetStartDoctypeDeclHandler) SetStartDoctypeDeclHandler = nullptr;
  decltype(&XML_Parse) Parse = nullptr;
  decltype(&XML_StopParser) StopParser = nullptr;
  decltype(&XML_GetCurrentLineNumber) GetCurrentLineNumber = nullptr;
  decltype(&XML_GetErrorCode) GetErrorCode = nullptr;
  decltype(&XML_ErrorString) ErrorString = nullptr;

 private:
  platform::posix::LoadedLibrary library_;
};

}  // namespace sheet
