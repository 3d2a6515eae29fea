#pragma once
// Every file operation of one run of the data command, failed in turn by the headless
// double: the run must exit with the failure's number, say so on one line, and leave
// the club folder as it was.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {

struct FailureKind {
  const char* name;
  int number;
};

inline void PrintTo(const FailureKind& kind, std::ostream* out) { *out << kind.name; }

inline std::vector<FailureKind> FailureKinds() {
  return {{"DiskFull", pc::error::kDiskFull}, {"DeviceError", pc::error::kDeviceIoError}};
}

// The command line of a run over the club folder `folder`.
using CommandIn = std::function<std::vector<std::string>(const std::string& folder)>;

// Runs the command once over a copy of `before`, to count its file operations (more
// than `least`), then over `folder`, which holds `before`, once for each of them with
// that one failing with `number`.
inline void SweepFailures(const std::string& folder, const robustness_test::FolderFiles& before,
                          const CommandIn& command, int number, int least) {
  int operations = 0;
  {
    test_support::TempFolder copy;
    robustness_test::LayOut(copy.path(), before);
    DataRun clean(copy.path());
    ASSERT_EQ(clean.Run(command(copy.path())), 0) << clean.err.str();
    operations = clean.files.operations();
  }
  ASSERT_GT(operations, least);
  for (int nth = 1; nth <= operations; ++nth) {
    {
      DataRun run(folder);
      run.files.FailOperation(nth, number);
      EXPECT_EQ(run.Run(command(folder)), number) << "operation " << nth;
      const std::string err = run.err.str();
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
      EXPECT_EQ(err.rfind("MODD: error " + std::to_string(number) + ": ", 0), 0u) << err;
    }
    EXPECT_TRUE(robustness_test::SameFiles(robustness_test::FilesIn(folder), before)) << "operation " << nth;
  }
}

}  // namespace data_test
