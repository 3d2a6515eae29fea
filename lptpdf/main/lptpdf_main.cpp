// LPTPDF, the virtual printer of the TEEWISE suite: the printer's bytes as PDF pages,
// from a collected file or served from a named pipe into the print queue.

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lptpdf/convert.h"
#include "lptpdf/options.h"
#include "lptpdf/paper_choice.h"
#include "lptpdf/posix_spool.h"
#include "lptpdf/serve.h"

namespace {

std::string ReadInput(const std::string& input) {
  std::ostringstream bytes;
  if (input == "-") {
    bytes << std::cin.rdbuf();
    return bytes.str();
  }
  std::ifstream in(input, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + input);
  bytes << in.rdbuf();
  return bytes.str();
}

int Run(const lptpdf::Options& options) {
  const printer::Paper paper = options.paper ? *options.paper : lptpdf::PaperOfLocale(lptpdf::PaperLocaleName());
  if (!options.serve) {
    const std::string done = lptpdf::ConvertListings(ReadInput(options.input), paper, options.output);
    if (options.output != "-") std::cerr << "LPTPDF: " << options.output << ": " << done << "\n";
    return 0;
  }
  auto outlet = options.folder.empty() ? lptpdf::PrintQueueOutlet(options.queue) : lptpdf::FolderOutlet(options.folder);
  auto port = lptpdf::OpenPosixSpool(options.input);
  port->Log(port->Now() + " serving " + options.input + " on " + paper.name + " paper; Ctrl+C ends");
  lptpdf::Serve(*port, *outlet, paper, options.quiet_ms);
  port->Log(port->Now() + " stopped");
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
