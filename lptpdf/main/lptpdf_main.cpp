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

std::string ReadInput(const std::string& input) {
  if (input != "-") return lptpdf::ReadWholeFile(input);
  std::ostringstream bytes;
  bytes << std::cin.rdbuf();
  return bytes.str();
}

struct Started {
  lptpdf::PaperChoice paper;
  bool server_runs = true;  // the print server, for a print queue
};

// What the start finds: the outlet checked before the pipe is made, so that nothing is
// served that could go nowhere, and the paper the jobs are printed on.
Started CheckOutletAndPaper(const lptpdf::Options& options) {
  Started started{{printer::kLetter, ""}};
  std::optional<std::string> queue_media;
  if (options.serve && !options.folder.empty()) {
    lptpdf::CheckFolderWritable(options.folder);
  } else if (options.serve) {
    started.server_runs = lptpdf::CheckPrintQueue(options.queue);
    if (started.server_runs && !options.paper) queue_media = lptpdf::QueueMediaName(options.queue);
  }
  started.paper = lptpdf::ChoosePaper(options.paper, queue_media, options.queue, lptpdf::PaperLocaleName());
  return started;
}

int Serve(const lptpdf::Options& options, const Started& started, const lptpdf::Typesetting& typesetting) {
  auto outlet = options.folder.empty() ? lptpdf::PrintQueueOutlet(options.queue, started.paper.paper.name)
                                       : lptpdf::FolderOutlet(options.folder);
  lptpdf::PosixJobStore store(options.input);
  auto port = lptpdf::OpenPosixSpool(options.input, store.folder() + "/pipe");
  const std::string to = !options.folder.empty() ? "into " + options.folder
                         : options.queue.empty() ? "to the default printer"
                                                 : "to the print queue " + options.queue;
  if (const auto fallback = lptpdf::FaceFallbackLine(*typesetting.faces)) port->Log(port->Now() + " " + *fallback);
  port->Log(port->Now() + " serving " + options.input + " " + to + ", on " + lptpdf::PaperText(typesetting.layout) +
            " (" + started.paper.source + "); Ctrl+C ends");
  if (!started.server_runs) {
    port->Log(port->Now() + " the print server is not running (lpstat -r): the listings wait in the spool until it is");
  }
  lptpdf::Serve(*port, store, *outlet, typesetting, options.quiet_ms);
  port->Log(port->Now() + " stopped");
  return 0;
}

int Run(const lptpdf::Options& options) {
  const Started started = CheckOutletAndPaper(options);
  const printer::Paper paper = started.paper.paper;
  const printer::MonospaceFaces faces;
  const lptpdf::Typesetting typesetting{
      lptpdf::FitsPrintableArea(options) ? printer::FittedToPrintableArea(paper) : printer::AsPrinted(paper), &faces};
  if (options.serve) return Serve(options, started, typesetting);
  if (const auto fallback = lptpdf::FaceFallbackLine(faces)) std::cerr << "LPTPDF: " << *fallback << "\n";
  const std::string done = lptpdf::ConvertListings(ReadInput(options.input), typesetting, options.output);
  if (options.output != "-") std::cerr << "LPTPDF: " << options.output << ": " << done << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
