/*
 * Turns the command line into an Options value, or throws std::invalid_argument with a message for
 * the user. ParseOptions works in two passes: the loop takes the arguments one by one, then the
 * checks after it look at combinations, so the order in which options are given does not matter to
 * them. Defaults that depend on other options are settled last: the output name at the end of
 * ParseOptions, the fit only when FitsPrintableArea is asked.
 */
#include "lptpdf/options.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "lptpdf/paper_choice.h"

namespace lptpdf {

const char* const kUsage =
    "Usage: LPTPDF [--paper letter|a4] [--fit] [FILE] [-o OUT.pdf]\n"
    "       LPTPDF --serve [--paper letter|a4] [--printer QUEUE | --to FOLDER] [--no-fit] [--quiet SECONDS] [PIPE]\n"
    "The virtual printer of the TEEWISE suite: it prints what the programs sent to their\n"
    "printer (Epson ESC/P) as PDF pages.\n"
    "  FILE              the collected printer file (default LPT1; - for standard input);\n"
    "                    every listing starts on a new sheet\n"
    "  -o OUT.pdf        the PDF to write (default FILE.pdf; - for standard output)\n"
    "  --serve           makes PIPE (default LPT1) a named pipe and prints every listing\n"
    "                    sent into it as a job of its own, until it is told to stop\n"
    "                    (Ctrl+C, SIGTERM or SIGHUP); a job that is not printed is kept as\n"
    "                    LISTING-date-time.pdf beside PIPE\n"
    "  --printer QUEUE   the print queue that lp hands the jobs to (default: the default\n"
    "                    printer; lpstat -p -d lists the queues)\n"
    "  --to FOLDER       writes each job as a PDF into FOLDER instead, named by date and time\n"
    "  --quiet SECONDS   the quiet spell that ends a job (default 5)\n"
    "  --paper NAME      Letter or A4 (default: the print queue's own paper; else the paper\n"
    "                    of the locale, LC_PAPER; else Letter)\n"
    "  --fit, --no-fit   the 11-inch page scaled into the sheet less a quarter inch at each\n"
    "                    edge, where printers print (default for a print queue), or as\n"
    "                    the dot-matrix printer printed it (default for a PDF file)\n";

namespace {

// from_chars ignores the locale and may stop early, so the end is compared too: "2.5" gives 2500,
// while "2,5" and "5s" are refused. Writing the test as !(seconds > 0) also refuses "nan", which
// compares false with everything. Rounding keeps a product just below a whole number from losing a
// millisecond.
int QuietMilliseconds(const std::string& text) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc{} || end != text.data() + text.size() || !(seconds > 0) || seconds > 3600) {
    throw std::invalid_argument("--quiet takes a number of seconds above 0 and up to 3600");
  }
  return static_cast<int>(std::lround(seconds * 1000));
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool input_given = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Moves `i` on to the value, so the loop does not read it again as an argument. Whatever
    // follows is taken, even with a leading dash: "-o --serve" names the output "--serve".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--serve") {
      options.serve = true;
    } else if (argument == "-o" || argument == "--output") {
      options.output = value();
    } else if (argument == "--paper") {
      options.paper = PaperNamed(value());
      if (!options.paper) throw std::invalid_argument("--paper is letter or a4");
    } else if (argument == "--printer" || argument == "-d") {
      options.queue = value();
    } else if (argument == "--to") {
      options.folder = value();
    } else if (argument == "--fit" || argument == "--no-fit") {
      // The last of the two given wins; with neither, `fit` stays empty and FitsPrintableArea
      // chooses.
      options.fit = argument == "--fit";
    } else if (argument == "--quiet") {
      options.quiet_ms = QuietMilliseconds(value());
    } else if (argument.size() > 1 && argument[0] == '-') {
      // The length test lets a lone "-" through to become the input, standing for standard input.
      throw std::invalid_argument("unknown option " + argument);
    } else if (input_given) {
      throw std::invalid_argument("one file at a time: " + argument);
    } else {
      options.input = argument;
      input_given = true;
    }
  }
  // Help and version skip the checks of combinations below, but an unknown option or a missing
  // value has already thrown in the loop.
  if (options.help || options.version) return options;
  if (options.serve && !options.output.empty()) throw std::invalid_argument("--serve writes no -o file: use --to");
  if (options.serve && options.input == "-") throw std::invalid_argument("--serve reads a pipe, not standard input");
  if (!options.serve && (!options.queue.empty() || !options.folder.empty())) {
    throw std::invalid_argument("--printer and --to go with --serve");
  }
  if (!options.queue.empty() && !options.folder.empty()) throw std::invalid_argument("--printer or --to, not both");
  // Without -o, "LPT1" becomes "LPT1.pdf" and "-" stays "-", so a filter reads standard input and
  // writes standard output. When serving, the output stays empty.
  if (!options.serve && options.output.empty()) options.output = options.input == "-" ? "-" : options.input + ".pdf";
  return options;
}

// An explicit --fit or --no-fit decides. Otherwise only jobs served to a print queue are fitted; a
// converted file and PDFs written into a folder keep the page as printed.
bool FitsPrintableArea(const Options& options) { return options.fit.value_or(options.serve && options.folder.empty()); }

}  // namespace lptpdf
