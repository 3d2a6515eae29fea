/*
 * Carries a finished PDF to its destination behind the one interface JobOutlet. PrintQueue puts
 * the bytes into a temporary file, runs lp on it and waits; Folder writes them straight under a
 * dated name. Deliver gives back a phrase telling where the job went, and a failure leaves it as
 * an exception.
 */
#include "lptpdf/posix/outlets.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "lptpdf/posix/file_io.h"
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
    // mkdtemp fills in the X's and makes the folder open to its owner alone.
    if (mkdtemp(pattern.data()) == nullptr) FailWithCause("cannot make a temporary folder " + pattern);
    folder_ = pattern;
    path_ = folder_ + "/listing.pdf";
    try {
      WriteNewFile(path_, bytes);
    } catch (...) {
      // The destructor does not run when the constructor throws, so the folder is removed here.
      // WriteNewFile leaves no part of a file behind, so it is empty and rmdir can succeed.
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
  explicit PrintQueue(const std::string& queue) : queue_(queue) {}

  std::string Deliver(const std::string& pdf) override {
    // Lives until Deliver returns or throws. RunProgram waits for lp to end, so the file is not
    // removed while lp may still read it.
    const TemporaryPdf file(pdf);
    std::vector<std::string> command{"lp", "-s", "-t", "TEEWISE listing"};
    if (!queue_.empty()) command.insert(command.end(), {"-d", queue_});
    // The "--" ends lp's options, so the path is taken as a file whatever it begins with.
    command.insert(command.end(), {"--", file.path()});
    const Finished lp = RunProgram(command);
    if (!lp.succeeded) {
      const std::string reason = FirstLine(lp.output);
      // lp often puts its own name first; this keeps the message from reading "lp: lp: ...".
      throw std::runtime_error(reason.rfind("lp:", 0) == 0 ? reason : "lp: " + reason);
    }
    return queue_.empty() ? "sent to the default printer" : "sent to the print queue " + queue_;
  }

 private:
  std::string queue_;
};

class Folder : public JobOutlet {
 public:
  explicit Folder(const std::string& folder) : folder_(folder) {}

  std::string Deliver(const std::string& pdf) override {
    // Named to the second; jobs delivered within the same second are told apart by the number
    // WriteUnderFreeName adds.
    const std::string path = WriteUnderFreeName(folder_ + "/" + LocalTime("%Y-%m-%d-%H%M%S"), ".pdf", pdf);
    return "written to " + path;
  }

 private:
  std::string folder_;
};

}  // namespace

std::unique_ptr<JobOutlet> PrintQueueOutlet(const std::string& queue) { return std::make_unique<PrintQueue>(queue); }

std::unique_ptr<JobOutlet> FolderOutlet(const std::string& folder) { return std::make_unique<Folder>(folder); }

}  // namespace lptpdf
