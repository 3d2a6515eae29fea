#include "printer/pdf/pdf_renderer.h"

#include <cairo-pdf.h>

#include <stdexcept>

#include "pc/cp437.h"
#include "printer/pdf/opaque_pages.h"

namespace printer {
namespace {

// The height of the type, in points, the same for every pitch, as the printer's
// needles make the narrow types only narrower.
constexpr double kTypeSize = 10.5;
// The base line below the top of the line, in points.
constexpr double kBaseLine = 9.0;
constexpr double kUnderlineDrop = 1.6;
constexpr double kUnderlineThickness = 0.6;

constexpr double PointsOfColumns(int units) { return units * 72.0 / kColumnUnitsPerInch; }
constexpr double PointsOfLines(int units) { return units * 72.0 / kLineUnitsPerInch; }

constexpr std::size_t kDocumentRoom = std::size_t{16} << 20;

cairo_status_t WriteToDocument(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Check(cairo_status_t status, const char* what) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string(what) + ": " + cairo_status_to_string(status));
}

std::string_view Utf8Of(unsigned char byte) { return pc::kCp437Utf8[byte]; }

}  // namespace

PdfRenderer::PdfRenderer(std::ostream& out, const PageLayout& layout, const MonospaceFaces& faces)
    : out_(out), layout_(layout), faces_(faces) {
  // Room for a document of thousands of pages at once: the system gives a page of
  // memory to the room only as the document reaches it, while a string grown as the
  // document is written would hold its old room and the double it moves to at each
  // growth (a third of a megabyte more at the end of a listing of 999 courses).
  document_.reserve(kDocumentRoom);
  surface_ = cairo_pdf_surface_create_for_stream(WriteToDocument, &document_, layout.paper.width, layout.paper.height);
  cairo_ = cairo_create(surface_);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS || cairo_status(cairo_) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
    throw std::runtime_error("cairo cannot make a PDF document");
  }
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "LPTPDF, the TEEWISE virtual printer");
}

PdfRenderer::~PdfRenderer() {
  for (auto& [key, font] : fonts_) cairo_scaled_font_destroy(font.scaled);
  cairo_destroy(cairo_);
  cairo_surface_destroy(surface_);
}

const PdfRenderer::Font& PdfRenderer::FontFor(const TypeStyle& style) {
  const int face_slot = (style.bold ? 1 : 0) + (style.italic ? 2 : 0);
  auto [entry, added] = fonts_.try_emplace({style.pitch, face_slot});
  Font& font = entry->second;
  if (!added) return font;

  cairo_font_face_t* face = faces_.Face(style.bold, style.italic);
  cairo_font_options_t* options = cairo_font_options_create();
  // Unhinted metrics: the advance is scaled exactly, never rounded to a device pixel.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_matrix_t size;
  cairo_matrix_t identity;
  cairo_matrix_init_scale(&size, kTypeSize, kTypeSize);
  cairo_matrix_init_identity(&identity);
  cairo_scaled_font_t* natural = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(natural, "M", &extents);
  cairo_scaled_font_destroy(natural);
  Check(extents.x_advance > 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_INVALID_SIZE, "the monospaced font");

  // The glyph's advance is made the character's width at this pitch.
  const double width = PointsOfColumns(CharacterWidth(style.pitch));
  cairo_matrix_init_scale(&size, kTypeSize * width / extents.x_advance, kTypeSize);
  font.scaled = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_font_options_destroy(options);
  Check(cairo_scaled_font_status(font.scaled), "the monospaced font");

  font.glyphs.assign(256, 0);
  for (int byte = 0x20; byte < 256; ++byte) {
    const std::string_view utf8 = Utf8Of(static_cast<unsigned char>(byte));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font.scaled, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0) {
      font.glyphs[static_cast<std::size_t>(byte)] = glyphs[0].index;
    }
    cairo_glyph_free(glyphs);
  }
  return font;
}

void PdfRenderer::DrawRun(const TextRun& run) {
  const Font& font = FontFor(run.style);
  const double left = PointsOfColumns(run.x);
  const double width = PointsOfColumns(CharacterWidth(run.style.pitch));
  const double base_line = PointsOfLines(run.y) + kBaseLine;

  glyph_buffer_.clear();
  cluster_buffer_.clear();
  text_buffer_.clear();
  for (std::size_t i = 0; i < run.text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(run.text[i]);
    if (byte == ' ') continue;
    const std::string_view utf8 = Utf8Of(byte);
    glyph_buffer_.push_back({font.glyphs[byte], left + width * static_cast<double>(i), base_line});
    cluster_buffer_.push_back({static_cast<int>(utf8.size()), 1});
    text_buffer_ += utf8;
  }
  cairo_set_scaled_font(cairo_, font.scaled);
  cairo_show_text_glyphs(cairo_, text_buffer_.data(), static_cast<int>(text_buffer_.size()), glyph_buffer_.data(),
                         static_cast<int>(glyph_buffer_.size()), cluster_buffer_.data(),
                         static_cast<int>(cluster_buffer_.size()), cairo_text_cluster_flags_t{});
  if (run.style.underline) {
    cairo_rectangle(cairo_, left, base_line + kUnderlineDrop, width * static_cast<double>(run.text.size()),
                    kUnderlineThickness);
    cairo_fill(cairo_);
  }
}

void PdfRenderer::DrawPage(const Page& page) {
  cairo_set_source_rgb(cairo_, 0, 0, 0);
  // The runs stand on the form, whose line starts at its origin.
  cairo_save(cairo_);
  cairo_translate(cairo_, layout_.left, layout_.top);
  cairo_scale(cairo_, layout_.scale, layout_.scale);
  for (const TextRun& run : page.runs) DrawRun(run);
  cairo_restore(cairo_);
  cairo_show_page(cairo_);
  ++pages_;
}

void PdfRenderer::Finish() {
  if (finished_) return;
  finished_ = true;
  cairo_surface_finish(surface_);
  Check(cairo_surface_status(surface_), "the PDF document");
  BlankPageGroups(document_);
  out_.write(document_.data(), static_cast<std::streamsize>(document_.size()));
  out_.flush();
  if (!out_) throw std::runtime_error("the PDF document could not be written");
}

}  // namespace printer
