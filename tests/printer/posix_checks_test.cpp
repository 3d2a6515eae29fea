// What the serving printer checks before it starts: the folder of --to, lp, and the
// print queue as lpstat knows it. Stand-ins of lp and lpstat on PATH play the machine.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "lptpdf/posix/checks.h"
#include "tests/printer/folder_names.h"
#include "tests/printer/posix_without_unnamed_files.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;

// The refusal's line; empty when there is none.
template <typename Check>
std::string Refusal(Check check) {
  try {
    check();
  } catch (const std::runtime_error& refusal) {
    return refusal.what();
  }
  return "";
}

TEST(PosixChecksTest, TheFolderOfToIsThereAFolderAndWritable) {
  TempFolder folder;
  folder.Write("file", "");
  EXPECT_EQ(Refusal([&] { lptpdf::CheckFolderWritable(folder.path()); }), "");
  EXPECT_EQ(Refusal([&] { lptpdf::CheckFolderWritable(folder.PathOf("nosuch")); }),
            "--to " + folder.PathOf("nosuch") + ": No such file or directory");
  EXPECT_EQ(Refusal([&] { lptpdf::CheckFolderWritable(folder.PathOf("file")); }),
            "--to " + folder.PathOf("file") + ": not a folder");
  // The probe leaves nothing behind.
  struct stat status {};
  ASSERT_EQ(stat(folder.path().c_str(), &status), 0);
  EXPECT_EQ(status.st_nlink, 2u);
}

// The file the check makes to see that the folder takes files leaves nothing in it, on a
// file system that makes unnamed files and on one that makes none (where it has a name
// for a moment). The check runs in a child, which plays the second.
TEST(PosixChecksTest, TheCheckOfToLeavesNoFileInTheFolder) {
  for (const bool unnamed_files : {true, false}) {
    SCOPED_TRACE(unnamed_files ? "unnamed files" : "no unnamed files");
    TempFolder folder;
    ASSERT_EQ(mkdir(folder.PathOf("pdfs").c_str(), 0755), 0);
    const int result = test_support::RunInChild([&] {
      if (!unnamed_files) {
        if (!printer_test::RefuseUnnamedFiles()) return 200;
        if (open(folder.PathOf("pdfs").c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) >= 0 || errno != EOPNOTSUPP) {
          return 201;
        }
      }
      return Refusal([&] { lptpdf::CheckFolderWritable(folder.PathOf("pdfs")); }).empty() ? 0 : 1;
    });
    ASSERT_NE(result, 200) << "the file system without unnamed files cannot be played";
    ASSERT_NE(result, 201) << "the file system without unnamed files makes them";
    EXPECT_EQ(result, 0) << "the folder was refused";
    const auto names = printer_test::NamesIn(folder.PathOf("pdfs"));
    EXPECT_TRUE(names.empty()) << "the folder holds " << names.front();
  }
}

// Rights do not stop root, so as root the check runs as the user nobody in a child.
TEST(PosixChecksTest, AFolderWithoutWriteRightsIsRefused) {
  TempFolder folder;
  ASSERT_EQ(mkdir(folder.PathOf("locked").c_str(), 0555), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  const std::string expected = "--to " + folder.PathOf("locked") + ": cannot be written (Permission denied)";
  const int result = test_support::RunInChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 200;
    return Refusal([&] { lptpdf::CheckFolderWritable(folder.PathOf("locked")); }) == expected ? 0 : 1;
  });
  if (result == 200) GTEST_SKIP() << "root cannot become nobody here";
  EXPECT_EQ(result, 0) << expected;
}

class FakeCups {
 public:
  // lp when `lp`; lpstat when `default_line` is given, answering -d with that line and
  // -p for the queue OFFICE alone.
  FakeCups(bool lp, const char* default_line) : old_path_(std::getenv("PATH")) {
    if (lp) Script("lp", "exit 0\n");
    if (default_line != nullptr) {
      Script("lpstat", std::string("case \"$1 $2\" in\n") +
                           "  '-p OFFICE') echo 'printer OFFICE is idle.'; exit 0 ;;\n"
                           "  '-p '*) echo \"lpstat: Invalid destination name in list \\\"$2\\\".\" >&2; exit 1 ;;\n"
                           "  '-d ') echo '" +
                           default_line + "'; exit 0 ;;\n" + "esac\nexit 1\n");
    }
    setenv("PATH", bin_.path().c_str(), 1);
  }
  ~FakeCups() { setenv("PATH", old_path_.c_str(), 1); }
  FakeCups(const FakeCups&) = delete;
  FakeCups& operator=(const FakeCups&) = delete;

  void Script(const std::string& name, const std::string& body) {
    bin_.Write(name, "#!/bin/sh\n" + body);
    chmod(bin_.PathOf(name).c_str(), 0755);
  }

 private:
  TempFolder bin_;
  std::string old_path_;
};

TEST(PosixChecksTest, TheQueueIsOneLpstatKnowsWhereLpstatIsThere) {
  constexpr const char* kDefault = "system default destination: OFFICE";
  constexpr const char* kNoDefault = "no system default destination";
  struct Case {
    bool lp;
    const char* default_line;  // nullptr: no lpstat
    const char* queue;
    std::string refusal;
  };
  const Case cases[] = {
      {false, kDefault, "OFFICE",
       "lp is not installed: it comes with the package cups-client (apt install cups-client)"},
      {true, nullptr, "ANY", ""},
      {true, nullptr, "", ""},
      {true, kDefault, "OFFICE", ""},
      {true, kDefault, "", ""},
      {true, kDefault, "NOSUCH",
       "the print queue NOSUCH is not known (lpstat: Invalid destination name in list \"NOSUCH\".); lpstat -p -d "
       "lists the print queues"},
      {true, kNoDefault, "",
       "no default printer (no system default destination): name a print queue with --printer; lpstat -p -d lists "
       "the print queues"},
  };
  for (const Case& test : cases) {
    const FakeCups cups(test.lp, test.default_line);
    EXPECT_EQ(Refusal([&] { lptpdf::CheckPrintQueue(test.queue); }), test.refusal)
        << test.lp << " " << (test.default_line ? test.default_line : "no lpstat") << " " << test.queue;
  }
}

// With the scheduler stopped, lpstat says the queue is unknown as it says of one that
// is gone; lpstat -r tells them apart, and the start serves, the jobs waiting.
TEST(PosixChecksTest, AStoppedPrintServerIsNoUnknownQueue) {
  struct Case {
    const char* scheduler;
    const char* queue;
    bool runs;
    std::string refusal;
  };
  const Case cases[] = {
      {"scheduler is not running", "OFFICE", false, ""},
      {"scheduler is not running", "", false, ""},
      {"scheduler is running", "NOSUCH", true,
       "the print queue NOSUCH is not known (lpstat: Invalid destination name in list \"NOSUCH\".); lpstat -p -d "
       "lists the print queues"},
      {"scheduler is running", "OFFICE", true, ""},
  };
  for (const Case& test : cases) {
    FakeCups cups(true, nullptr);
    cups.Script("lpstat", std::string("case \"$1\" in\n") + "  -r) echo '" + test.scheduler + "' ;;\n" +
                              "  -p) [ \"$2\" = OFFICE ] && echo 'printer OFFICE is idle.' && exit 0\n" +
                              "      echo \"lpstat: Invalid destination name in list \\\"$2\\\".\" >&2; exit 1 ;;\n" +
                              "  -d) echo 'lpstat: Bad file descriptor'; exit 1 ;;\n" + "esac\n");
    bool runs = !test.runs;
    EXPECT_EQ(Refusal([&] { runs = lptpdf::CheckPrintQueue(test.queue); }), test.refusal) << test.scheduler;
    if (test.refusal.empty()) {
      EXPECT_EQ(runs, test.runs) << test.scheduler << " " << test.queue;
    }
    EXPECT_EQ(lptpdf::PrintServerRuns(), test.runs);
  }
}

TEST(PosixChecksTest, TheQueuesPaperComesFromLpoptionsForThatQueue) {
  FakeCups cups(true, nullptr);
  // Each queue's options; the driver's list for OFFICE alone.
  cups.Script("lpoptions", std::string("case \"$*\" in\n") +
                               "  '-p OFFICE') echo 'copies=1 device-uri=cups-pdf:/ printer-is-shared=true' ;;\n" +
                               "  '-p OFFICE -l') printf 'Resolution/Output: *300dpi\\nPageSize/Page Size: Letter *A4 "
                               "A5\\n' ;;\n" +
                               "  '-p HOME') echo 'copies=1 media=na_letter_8.5x11in' ;;\n" +
                               "  '') echo 'copies=1 PageSize=A5' ;;\n" + "  *) exit 1 ;;\n" + "esac\n");
  EXPECT_EQ(lptpdf::QueueMediaName("OFFICE"), "A4");
  EXPECT_EQ(lptpdf::QueueMediaName("HOME"), "na_letter_8.5x11in");
  EXPECT_EQ(lptpdf::QueueMediaName(""), "A5");
  EXPECT_EQ(lptpdf::QueueMediaName("NOSUCH"), std::nullopt);
}

}  // namespace
