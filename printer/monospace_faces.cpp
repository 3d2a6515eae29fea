#include "printer/monospace_faces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace printer {
namespace {

// The best monospaced font the machine has in the asked weight and slant; fontconfig
// picks a near one (or makes one up from the regular face) where the font lacks it.
cairo_font_face_t* FindFace(bool bold, bool italic) {
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
  FcPatternAddInteger(wanted, FC_SPACING, FC_MONO);
  FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  if (found == nullptr) throw std::runtime_error("fontconfig finds no monospaced font");
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found);
  FcPatternDestroy(found);  // the face keeps its own reference
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    throw std::runtime_error("cairo cannot use the monospaced font");
  }
  return face;
}

}  // namespace

MonospaceFaces::MonospaceFaces() {
  try {
    for (bool italic : {false, true}) {
      for (bool bold : {false, true}) faces_[Slot(bold, italic)] = FindFace(bold, italic);
    }
  } catch (...) {
    for (auto* face : faces_) cairo_font_face_destroy(face);
    throw;
  }
}

MonospaceFaces::~MonospaceFaces() {
  for (auto* face : faces_) cairo_font_face_destroy(face);
}

}  // namespace printer
