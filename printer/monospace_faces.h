#pragma once
// The four faces of a monospaced font (regular, bold, italic, bold italic) found
// through fontconfig, as cairo font faces.

#include <array>
#include <cstddef>

#include <cairo.h>

namespace printer {

class MonospaceFaces {
 public:
  // Throws std::runtime_error when fontconfig finds no font at all.
  MonospaceFaces();
  ~MonospaceFaces();
  MonospaceFaces(const MonospaceFaces&) = delete;
  MonospaceFaces& operator=(const MonospaceFaces&) = delete;

  cairo_font_face_t* Face(bool bold, bool italic) const { return faces_[Slot(bold, italic)]; }

 private:
  static std::size_t Slot(bool bold, bool italic) { return (bold ? 1u : 0u) + (italic ? 2u : 0u); }
  std::array<cairo_font_face_t*, 4> faces_{};
};

}  // namespace printer
