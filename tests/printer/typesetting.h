#pragma once
// The type and the page layout a test prints with: the listing's own face as the
// machine has it, and a layout of the test's choice.

#include "lptpdf/render_jobs.h"
#include "printer/pdf/monospace_faces.h"
#include "printer/pdf/page_layout.h"

namespace printer_test {

class TestTypesetting {
 public:
  explicit TestTypesetting(const printer::PageLayout& layout) : typesetting_{layout, &faces_} {}
  TestTypesetting(const TestTypesetting&) = delete;
  TestTypesetting& operator=(const TestTypesetting&) = delete;

  const lptpdf::Typesetting& get() const { return typesetting_; }

 private:
  printer::MonospaceFaces faces_;
  lptpdf::Typesetting typesetting_;
};

}  // namespace printer_test
