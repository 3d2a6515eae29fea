#pragma once
// The spool of the serving printer on POSIX systems: a folder beside the pipe, named
// after it ("LPT1.spool"), holding each job as a file, "000001.job" once read whole and
// "000001.part" while it is read; and a lock that keeps a second server away.

#include <memory>
#include <string>

#include "lptpdf/spool.h"

namespace lptpdf {

class PosixJobStore : public JobStore {
 public:
  // Makes the folder where it is missing and takes its lock. Throws std::runtime_error
  // when another server holds it or the folder cannot be made.
  explicit PosixJobStore(const std::string& pipe_path);
  ~PosixJobStore() override;
  PosixJobStore(const PosixJobStore&) = delete;
  PosixJobStore& operator=(const PosixJobStore&) = delete;

  const std::string& folder() const { return folder_; }

  std::vector<Left> LeftOver() override;
  void Append(std::string_view bytes) override;
  std::string Complete() override;
  void Discard() override;
  std::string Bytes(const std::string& job) override;
  void Remove(const std::string& job) override;
  std::string Keep(const std::string& job, const std::string& pdf) override;

 private:
  std::string PathOf(int number, const char* extension) const;

  std::string club_folder_;  // the pipe's folder, ended by its slash; empty for the current one
  std::string folder_;
  int lock_ = -1;
  int part_ = -1;  // the job being read, open for writing
  int next_ = 1;   // the number of the next job
};

}  // namespace lptpdf
