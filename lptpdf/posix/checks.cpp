#include "lptpdf/posix/checks.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "lptpdf/paper_choice.h"
#include "lptpdf/posix/file_io.h"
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
  // Rights alone do not tell (a read-only disk, root): a file is made, with no name.
  if (const int refused = FolderRefusesFiles(folder); refused != 0) {
    throw std::runtime_error(what + "cannot be written (" + std::strerror(refused) + ")");
  }
}

bool PrintServerRuns() {
  if (!FindOnPath("lpstat")) return true;
  // "scheduler is running", or "scheduler is not running".
  const Finished lpstat = RunProgram({"lpstat", "-r"});
  return lpstat.output.find("not running") == std::string::npos;
}

bool CheckPrintQueue(const std::string& queue) {
  if (!FindOnPath("lp")) {
    throw std::runtime_error("lp is not installed: it comes with the package cups-client (apt install cups-client)");
  }
  if (!FindOnPath("lpstat")) return true;
  // The queue cannot be asked about; it is known once the server is back.
  if (!PrintServerRuns()) return false;
  if (queue.empty()) {
    const Finished lpstat = RunProgram({"lpstat", "-d"});
    if (!lpstat.succeeded || lpstat.output.find("system default destination:") == std::string::npos) {
      throw std::runtime_error("no default printer (" + FirstLine(lpstat.output) +
                               "): name a print queue with --printer; " + kListQueues);
    }
    return true;
  }
  const Finished lpstat = RunProgram({"lpstat", "-p", queue});
  if (!lpstat.succeeded) {
    throw std::runtime_error("the print queue " + queue + " is not known (" + FirstLine(lpstat.output) + "); " +
                             kListQueues);
  }
  return true;
}

std::optional<std::string> QueueMediaName(const std::string& queue) {
  if (!FindOnPath("lpoptions")) return std::nullopt;
  std::vector<std::string> command{"lpoptions"};
  if (!queue.empty()) command.insert(command.end(), {"-p", queue});
  const Finished options = RunProgram(command);
  command.emplace_back("-l");
  const Finished driver = RunProgram(command);
  return QueueMediaName(options.succeeded ? options.output : "", driver.succeeded ? driver.output : "");
}

}  // namespace lptpdf
