#pragma once
// The encodings a CSV of courses comes in: UTF-8, as the export writes it and most
// spreadsheets save it, or code page 1252, which a spreadsheet on Windows saves as its
// plain "CSV".

#include <optional>
#include <string>
#include <string_view>

namespace data {

enum class Encoding { kUtf8, kCp1252 };

// The encoding a command line names ("utf-8", "cp1252", "windows-1252", any case).
std::optional<Encoding> EncodingNamed(std::string_view name);

struct DecodedText {
  std::optional<std::string> utf8;  // the text in UTF-8, when it is one of the encoding
  std::string problem;              // else why not
};

// `bytes` as UTF-8 text: checked when they should be UTF-8, changed when code page 1252.
DecodedText Decode(std::string_view bytes, Encoding encoding);

// The byte order of a text that begins with UTF-16's byte order mark, as spreadsheets
// save "Unicode text"; none for another text.
enum class ByteOrder { kLittleEndian, kBigEndian };
std::optional<ByteOrder> Utf16Order(std::string_view bytes);

// UTF-16 `bytes` (after the mark) as UTF-8.
DecodedText Utf16ToUtf8(std::string_view bytes, ByteOrder order);

}  // namespace data
