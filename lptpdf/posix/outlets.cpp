#include "lptpdf/posix/outlets.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "lptpdf/posix/checks.h"
#include "lptpdf/posix/file_io.h"
#include "lptpdf/posix/job_store.h"
#include "lptpdf/posix/local_time.h"
#include "lptpdf/posix/program.h"

namespace lptpdf {
namespace {

// The job's PDF where lp can read it, for as long as lp runs.
class TemporaryPdf {
 public:
  explicit TemporaryPdf(const std::string& bytes) {
    const char* folder = std::getenv("TMPDIR");
    const std::string base = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/lptpdf-";
    // A folder of its own, so that the file is made anew, never opened where it stands.
    std::string pattern = base + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) FailWithCause("cannot make a temporary folder " + pattern);
    folder_ = pattern;
    path_ = folder_ + "/listing.pdf";
    try {
      WriteNewFile(path_, bytes);
    } catch (...) {
      rmdir(folder_.c_str());
      throw;
    }
  }
  ~TemporaryPdf() {
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  TemporaryPdf(const TemporaryPdf&) = delete;
  TemporaryPdf& operator=(const TemporaryPdf&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

class PrintQueue : public JobOutlet {
 public:
  PrintQueue(const std::string& queue, const std::string& media) : queue_(queue), media_(media) {}

  std::string Deliver(const std::string& pdf, const std::string& /*job*/) override {
    const TemporaryPdf file(pdf);
    std::vector<std::string> command{"lp", "-s", "-t", "TEEWISE listing"};
    if (!queue_.empty()) command.insert(command.end(), {"-d", queue_});
    // The pages are on the queue's paper already: named, so that the queue does not
    // scale them to another.
    if (!media_.empty()) command.insert(command.end(), {"-o", "media=" + media_});
    command.insert(command.end(), {"--", file.path()});
    const Finished lp = RunProgram(command);
    if (!lp.succeeded) {
      // lp says the same of a queue that is gone and of a server that is not running:
      // only the server's own answer tells them apart.
      if (!PrintServerRuns()) throw NotNow("the print server is not running");
      const std::string reason = FirstLine(lp.output);
      throw std::runtime_error(reason.rfind("lp:", 0) == 0 ? reason : "lp: " + reason);
    }
    return queue_.empty() ? "sent to the default printer" : "sent to the print queue " + queue_;
  }

 private:
  std::string queue_;
  std::string media_;
};

// The name a job's PDF takes is written beside the job in the spool before the PDF is
// made, so that a server stopped after the PDF was made, the job still in the spool,
// is known by the next not to write it twice.
class Folder : public JobOutlet {
 public:
  explicit Folder(const std::string& folder) : folder_(folder) {}

  std::string Deliver(const std::string& pdf, const std::string& job) override {
    const std::string stem = folder_ + "/" + LocalTime("%Y-%m-%d-%H%M%S");
    for (int number = 1;; ++number) {
      const std::string path = stem + (number > 1 ? "-" + std::to_string(number) : std::string()) + ".pdf";
      struct stat status {};
      if (lstat(path.c_str(), &status) == 0) continue;
      ReplaceFile(DestinationOf(job), path);
      if (WriteNewFile(path, pdf)) return "written to " + path;
    }
  }

  std::optional<std::string> DeliveredBefore(const std::string& job) override {
    std::string path;
    try {
      path = ReadWholeFile(DestinationOf(job));
    } catch (const std::runtime_error&) {
      return std::nullopt;
    }
    struct stat status {};
    if (path.empty() || lstat(path.c_str(), &status) != 0) return std::nullopt;
    return "written to " + path;
  }

 private:
  std::string folder_;
};

}  // namespace

std::unique_ptr<JobOutlet> PrintQueueOutlet(const std::string& queue, const std::string& media) {
  return std::make_unique<PrintQueue>(queue, media);
}

std::unique_ptr<JobOutlet> FolderOutlet(const std::string& folder) { return std::make_unique<Folder>(folder); }

}  // namespace lptpdf
