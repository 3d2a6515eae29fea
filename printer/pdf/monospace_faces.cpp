#include "printer/pdf/monospace_faces.h"

#include <cairo-ft.h>

#include <stdexcept>

namespace printer {
namespace {

// fontconfig's best font of `family` in the asked weight and slant, monospaced; it
// picks a near one (or makes one up from the regular face) where the family lacks it,
// and another family altogether where the machine has none of this one.
FcPattern* Match(FcConfig* config, const char* family, bool bold, bool italic) {
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(wanted, FC_SPACING, FC_MONO);
  FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, wanted, &result);
  FcPatternDestroy(wanted);
  if (found == nullptr) throw std::runtime_error("fontconfig finds no monospaced font");
  return found;
}

std::string FamilyOf(const FcPattern* pattern) {
  FcChar8* family = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch) return "";
  return reinterpret_cast<const char*>(family);
}

cairo_font_face_t* FaceOf(FcPattern* found) {
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found);
  FcPatternDestroy(found);  // the face keeps its own reference
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    throw std::runtime_error("cairo cannot use the monospaced font");
  }
  return face;
}

}  // namespace

MonospaceFaces::MonospaceFaces(FcConfig* config) {
  FcPattern* regular = Match(config, kListingFamily, false, false);
  family_ = FamilyOf(regular);
  named_ = FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(family_.c_str()),
                              reinterpret_cast<const FcChar8*>(kListingFamily)) == 0;
  // The stand-in is the face the machine calls monospace.
  const char* family = kListingFamily;
  if (!named_) {
    FcPatternDestroy(regular);
    family = "monospace";
    regular = Match(config, family, false, false);
    family_ = FamilyOf(regular);
  }
  try {
    faces_[Slot(false, false)] = FaceOf(regular);
    for (bool italic : {false, true}) {
      for (bool bold : {false, true}) {
        if (bold || italic) faces_[Slot(bold, italic)] = FaceOf(Match(config, family, bold, italic));
      }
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
