// The face the listings are set in, chosen by name whatever other monospaced faces a
// machine has, and the stand-in that a machine without it gets, named in the log.
// Each case builds a font configuration of its own from the folders of the faces.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "lptpdf/render_jobs.h"
#include "lptpdf/setup_lines.h"
#include "printer/core/job_cutter.h"
#include "printer/pdf/monospace_faces.h"
#include "tests/printer/pdf_reading.h"
#include "tests/support/listing_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

// fonts-dejavu-core and fonts-noto-mono, which the build installs.
constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kNotoFolder = "/usr/share/fonts/truetype/noto";

class FontConfiguration {
 public:
  explicit FontConfiguration(const std::vector<const char*>& folders) : config_(FcConfigCreate()) {
    for (const char* folder : folders) {
      EXPECT_TRUE(FcConfigAppFontAddDir(config_, reinterpret_cast<const FcChar8*>(folder))) << folder;
    }
  }
  ~FontConfiguration() { FcConfigDestroy(config_); }
  FontConfiguration(const FontConfiguration&) = delete;
  FontConfiguration& operator=(const FontConfiguration&) = delete;
  FcConfig* get() const { return config_; }

 private:
  FcConfig* config_;
};

// The base names of the fonts in a PDF, past their subset tags.
std::string FontNamesOf(const std::string& path) {
  std::string names;
  const std::string listing = printer_test::CommandOutput("pdffonts '" + path + "'");
  std::size_t at = 0;
  while ((at = listing.find('+', at)) != std::string::npos) {
    const std::size_t end = listing.find(' ', at);
    names += listing.substr(at + 1, end - at - 1) + " ";
    at = end;
  }
  return names;
}

TEST(ListingFaceTest, DejaVuSansMonoIsTakenByNameBesideAnotherMonospacedFace) {
  const FontConfiguration fonts({kNotoFolder, kDejaVuFolder});
  const printer::MonospaceFaces faces(fonts.get());
  EXPECT_TRUE(faces.named());
  EXPECT_EQ(faces.family(), "DejaVu Sans Mono");
  EXPECT_EQ(lptpdf::FaceFallbackLine(faces), std::nullopt);
}

TEST(ListingFaceTest, WithoutDejaVuSansMonoAnotherMonospacedFaceStandsInAndIsNamed) {
  const FontConfiguration fonts({kNotoFolder});
  const printer::MonospaceFaces faces(fonts.get());
  EXPECT_FALSE(faces.named());
  ASSERT_EQ(faces.family().rfind("Noto", 0), 0u) << faces.family();
  EXPECT_EQ(
      lptpdf::FaceFallbackLine(faces),
      "DejaVu Sans Mono (fonts-dejavu-core) is not installed: the listings are set in " + faces.family() + " instead");

  // The listing is printed in the stand-in, and nothing else.
  test_support::TempFolder folder;
  const std::string path = folder.PathOf("listing.pdf");
  {
    std::ofstream out(path, std::ios::binary);
    printer::PrinterState state;
    const lptpdf::Typesetting typesetting{printer::AsPrinted(printer::kLetter), &faces};
    lptpdf::RenderJobs(printer::CutJobs(test_support::ListingBytes('E', 1)), state, typesetting, out);
  }
  const std::string names = FontNamesOf(path);
  EXPECT_EQ(names.rfind("Noto", 0), 0u) << names;
  EXPECT_EQ(names.find("DejaVu"), std::string::npos) << names;
}

TEST(ListingFaceTest, AMachineWithoutAnyFontIsRefused) {
  const FontConfiguration fonts({});
  EXPECT_THROW(printer::MonospaceFaces{fonts.get()}, std::runtime_error);
}

}  // namespace
