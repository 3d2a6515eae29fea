// LPTPDF, the virtual printer of the TEEWISE suite: the printer's bytes as PDF pages,
// from a collected file or served from a named pipe into the print queue.

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lptpdf/convert.h"
#include "lptpdf/options.h"
#include "lptpdf/paper_choice.h"
#include "lptpdf/posix/checks.h"
#include "lptpdf/posix/file_io.h"
#include "lptpdf/posix/job_store.h"
#include "lptpdf/posix/outlets.h"
#include "lptpdf/posix/spool.h"
#include "lptpdf/serve.h"
#include "lptpdf/setup_lines.h"

namespace {

// Reads to the end of the input before anything is cut. Empty standard input sets the fail bit on
// `bytes`, but str() still gives an empty string, and ConvertListings deals with that case.
std::string ReadInput(const std::string& input) {
  if (input != "-") return lptpdf::ReadWholeFile(input);
  std::ostringstream bytes;
  bytes << std::cin.rdbuf();
  return bytes.str();
}

int Serve(const lptpdf::Options& options, const lptpdf::Typesetting& typesetting) {
  // Nothing is served that could go nowhere: the outlet is checked before the pipe is made.
  if (options.folder.empty()) {
    lptpdf::CheckPrintQueue(options.queue);
  } else {
    lptpdf::CheckFolderWritable(options.folder);
  }
  auto outlet = options.folder.empty() ? lptpdf::PrintQueueOutlet(options.queue) : lptpdf::FolderOutlet(options.folder);
  lptpdf::PosixJobStore store(options.input);
  // The store comes first because the port is opened with a path inside the store's folder.
  auto port = lptpdf::OpenPosixSpool(options.input, store.folder() + "/pipe");
  const std::string to = !options.folder.empty() ? "into " + options.folder
                         : options.queue.empty() ? "to the default printer"
                                                 : "to the print queue " + options.queue;
  // When serving, the notice about the faces goes to the port's log; Run writes it to standard
  // error only for a single conversion.
  if (const auto fallback = lptpdf::FaceFallbackLine(*typesetting.faces)) port->Log(port->Now() + " " + *fallback);
  port->Log(port->Now() + " serving " + options.input + " " + to + ", on " + lptpdf::PaperText(typesetting.layout) +
            "; Ctrl+C ends");
  lptpdf::Serve(*port, store, *outlet, typesetting, options.quiet_ms);
  port->Log(port->Now() + " stopped");
  return 0;
}

// Settles paper and typesetting for both modes, then serves or converts. The locale is asked only
// when no paper was given.
int Run(const lptpdf::Options& options) {
  const printer::Paper paper = options.paper ? *options.paper : lptpdf::PaperOfLocale(lptpdf::PaperLocaleName());
  const printer::MonospaceFaces faces;
  // Holds a pointer to `faces`, so both must stay in this scope until serving or converting has
  // ended.
  const lptpdf::Typesetting typesetting{
      lptpdf::FitsPrintableArea(options) ? printer::FittedToPrintableArea(paper) : printer::AsPrinted(paper), &faces};
  if (options.serve) return Serve(options, typesetting);
  if (const auto fallback = lptpdf::FaceFallbackLine(faces)) std::cerr << "LPTPDF: " << *fallback << "\n";
  const std::string done = lptpdf::ConvertListings(ReadInput(options.input), typesetting, options.output);
  // Messages go to standard error, so they never mix with a PDF written to standard output; in
  // that case the closing line is left out as well.
  if (options.output != "-") std::cerr << "LPTPDF: " << options.output << ": " << done << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 0 means done, 2 a wrong argument, answered with the usage text, and 1 another
  // failure. The handler for invalid_argument must stand first: it derives from std::exception, so
  // the general handler would otherwise take it and give 1 without the usage.
  try {
    const lptpdf::Options options = lptpdf::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << lptpdf::kUsage;
      return 0;
    }
    if (options.version) {
      std::cout << "LPTPDF (TEEWISE) " << TEEWISE_VERSION << "\n";
      return 0;
    }
    return Run(options);
  } catch (const std::invalid_argument& wrong) {
    std::cerr << "LPTPDF: " << wrong.what() << "\n" << lptpdf::kUsage;
    return 2;
  } catch (const std::exception& failure) {
    std::cerr << "LPTPDF: " << failure.what() << "\n";
    return 1;
  }
}
