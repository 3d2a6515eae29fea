#pragma once
// Pages drawn into a PDF with cairo: every character a glyph of a monospaced font at
// its exact place, the font's advance scaled to the character's pitch, so that the
// text stays text (searchable, copied out as the listing's lines).

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

#include "printer/core/page_model.h"
#include "printer/pdf/monospace_faces.h"
#include "printer/pdf/page_layout.h"

namespace printer {

class PdfRenderer {
 public:
  // Pages on the sheets of `layout`, set in `faces`, which outlive the renderer.
  // Throws std::runtime_error when cairo cannot make the document.
  PdfRenderer(std::ostream& out, const PageLayout& layout, const MonospaceFaces& faces);
  ~PdfRenderer();
  PdfRenderer(const PdfRenderer&) = delete;
  PdfRenderer& operator=(const PdfRenderer&) = delete;

  void DrawPage(const Page& page);
  // Ends the document; throws std::runtime_error when it could not be written whole.
  void Finish();

  int pages() const { return pages_; }

 private:
  struct Font {
    cairo_scaled_font_t* scaled = nullptr;
    std::vector<unsigned long> glyphs;  // the glyph of every byte
  };
  const Font& FontFor(const TypeStyle& style);
  void DrawRun(const TextRun& run);

  std::ostream& out_;
  const PageLayout layout_;
  const MonospaceFaces& faces_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
  std::map<std::pair<int, int>, Font> fonts_;  // by pitch and face
  std::vector<cairo_glyph_t> glyph_buffer_;
  std::vector<cairo_text_cluster_t> cluster_buffer_;
  std::string text_buffer_;
  int pages_ = 0;
  bool finished_ = false;
};

}  // namespace printer
