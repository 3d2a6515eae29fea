/*
 * Tries out a destination before any job depends on it: a folder by making a file in it, a print
 * queue by asking lpstat through RunProgram. Both checks return quietly when content and throw
 * otherwise, with the system's or lpstat's own words in the message.
 */
#include "lptpdf/posix/checks.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "lptpdf/posix/program.h"

namespace lptpdf {
namespace {

constexpr const char* kListQueues = "lpstat -p -d lists the print queues";

}  // namespace

void CheckFolderWritable(const std::string& folder) {
  const std::string what = "--to " + folder + ": ";
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) throw std::runtime_error(what + std::strerror(errno));
  if (!S_ISDIR(status.st_mode)) throw std::runtime_error(what + "not a folder");
  // Rights alone do not tell (a read-only disk, root): a file is made and removed.
  std::string probe = folder + "/.lptpdf-XXXXXX";
  // mkstemp writes the name it chose over the X's, so `probe` afterwards names the very file to
  // unlink.
  const int descriptor = mkstemp(probe.data());
  if (descriptor < 0) throw std::runtime_error(what + "cannot be written (" + std::strerror(errno) + ")");
  close(descriptor);
  unlink(probe.c_str());
}

void CheckPrintQueue(const std::string& queue) {
  if (!FindOnPath("lp")) {
    throw std::runtime_error("lp is not installed: it comes with the package cups-client (apt install cups-client)");
  }
  // Without lpstat the queue cannot be asked about, so lp being there is enough.
  if (!FindOnPath("lpstat")) return;
  if (queue.empty()) {
    const Finished lpstat = RunProgram({"lpstat", "-d"});
    // The exit status alone does not settle it: the output must also name a destination.
    if (!lpstat.succeeded || lpstat.output.find("system default destination:") == std::string::npos) {
      throw std::runtime_error("no default printer (" + FirstLine(lpstat.output) +
                               "): name a print queue with --printer; " + kListQueues);
    }
    return;
  }
  const Finished lpstat = RunProgram({"lpstat", "-p", queue});
  if (!lpstat.succeeded) {
    throw std::runtime_error("the print queue " + queue + " is not known (" + FirstLine(lpstat.output) + "); " +
                             kListQueues);
  }
}

}  // namespace lptpdf
