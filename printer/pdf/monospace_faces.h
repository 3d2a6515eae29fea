#pragma once
// The four faces (regular, bold, italic, bold italic) the listings are set in, as
// cairo font faces: DejaVu Sans Mono, found by name through fontconfig, so that a PDF
// is the same on every machine whatever other fonts it has. Where that face is not
// installed, the best monospaced face fontconfig has stands in, and says so.

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstddef>
#include <string>

#include <cairo.h>

namespace printer {

inline constexpr const char* kListingFamily = "DejaVu Sans Mono";
// The Debian package that brings it.
inline constexpr const char* kListingFamilyPackage = "fonts-dejavu-core";

class MonospaceFaces {
 public:
  // The fonts of `config`; nullptr: the machine's own configuration. Throws
  // std::runtime_error when fontconfig finds no font at all.
  explicit MonospaceFaces(FcConfig* config = nullptr);
  ~MonospaceFaces();
  MonospaceFaces(const MonospaceFaces&) = delete;
  MonospaceFaces& operator=(const MonospaceFaces&) = delete;

  cairo_font_face_t* Face(bool bold, bool italic) const { return faces_[Slot(bold, italic)]; }

  // The family the faces are of, as fontconfig names it.
  const std::string& family() const { return family_; }
  // Whether that is the listing's own face rather than a stand-in.
  bool named() const { return named_; }

 private:
  static std::size_t Slot(bool bold, bool italic) { return (bold ? 1u : 0u) + (italic ? 2u : 0u); }
  std::array<cairo_font_face_t*, 4> faces_{};
  std::string family_;
  bool named_ = false;
};

}  // namespace printer
