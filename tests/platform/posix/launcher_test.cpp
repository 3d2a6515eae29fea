#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/failure.h"
#include "platform/posix/files.h"
#include "platform/posix/launcher.h"
#include "tests/support/failure_number.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::posix::ExecLauncher;
using platform::posix::PosixFileSystem;
using test_support::FailureNumberOf;
using test_support::RunInChild;
using test_support::TempFolder;

std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// Appends one line to a log file; the log outlives an exec, a variable would not.
void Note(const std::string& log, const std::string& line) {
  std::ofstream out(log, std::ios::app);
  out << line << "\n";
}

// Real files whose CloseAll leaves a line in the log.
class LoggedFiles : public PosixFileSystem {
 public:
  LoggedFiles(const std::string& folder, std::string log) : PosixFileSystem(folder), log_(std::move(log)) {}
  void CloseAll() override {
    Note(log_, "close all");
    PosixFileSystem::CloseAll();
  }

 private:
  std::string log_;
};

// A program folder, a data folder that is the current folder of the started program,
// and a log of what the launcher did before it started it.
class LauncherTest : public ::testing::Test {
 protected:
  void Install(const std::string& name, const std::string& content, mode_t mode) {
    programs.Write(name, content);
    ASSERT_EQ(chmod(programs.PathOf(name).c_str(), mode), 0);
  }
  std::string Log() const { return data.Exists("log") ? data.Read("log") : ""; }

  // Runs Start(program) in a child whose current folder is the data folder. Returns
  // the started program's exit code, or 100 plus the failure number Start raised.
  int StartInChild(const std::string& program) {
    const std::string log = data.PathOf("log");
    return RunInChild([&] {
      if (chdir(data.path().c_str()) != 0) return 250;
      LoggedFiles files(data.path(), log);
      files.OpenRecords("ITEM.002", 113);
      ExecLauncher launcher(
          files, [&] { Note(log, "release"); }, [&] { Note(log, "retake"); }, programs.path());
      return 100 + FailureNumberOf([&] { launcher.Start(program); }).value_or(0);
    });
  }

  TempFolder programs;
  TempFolder data;
};

TEST_F(LauncherTest, StartsTheProgramInTheSameCurrentFolderAfterClosingFilesAndTerminal) {
  Install("MODC", "#!/bin/sh\npwd > where.txt\nexit 7\n", 0755);
  EXPECT_EQ(StartInChild("MODC"), 7);
  EXPECT_EQ(data.Read("where.txt"), Resolved(data.path()) + "\n");
  EXPECT_EQ(Log(), "close all\nrelease\n");
}

TEST_F(LauncherTest, AMissingOrUnusableProgramIs53AndNothingElseIsDone) {
  Install("READONLY", "#!/bin/sh\nexit 7\n", 0644);
  ASSERT_EQ(mkdir(programs.PathOf("FOLDER").c_str(), 0755), 0);
  data.Write("MODP", "#!/bin/sh\nexit 7\n");  // the current folder is never searched
  ASSERT_EQ(chmod(data.PathOf("MODP").c_str(), 0755), 0);
  for (const char* program : {"MODM", "READONLY", "FOLDER", "MODP", "sh", ""}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(StartInChild(program), 153);
    EXPECT_EQ(Log(), "");
  }
}

TEST_F(LauncherTest, ANameWithASlashIs53EvenWhereItWouldLeadToAProgram) {
  ASSERT_EQ(mkdir(programs.PathOf("sub").c_str(), 0755), 0);
  Install("sub/MODC", "#!/bin/sh\nexit 7\n", 0755);
  Install("MODC", "#!/bin/sh\nexit 7\n", 0755);
  for (const char* program : {"sub/MODC", "./MODC", "/bin/true", "..", "."}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(StartInChild(program), 153);
    EXPECT_EQ(Log(), "");
  }
}

TEST_F(LauncherTest, AFailedExecTakesTheTerminalBackAndIs53) {
  Install("MODM", "no program at all\n", 0755);  // neither a binary nor a script
  EXPECT_EQ(StartInChild("MODM"), 153);
  EXPECT_EQ(Log(), "close all\nrelease\nretake\n");
}

TEST_F(LauncherTest, TheMissingCaseWorksInProcessWithoutCallingAnything) {
  PosixFileSystem files(data.path());
  int released = 0;
  int retaken = 0;
  ExecLauncher launcher(
      files, [&] { ++released; }, [&] { ++retaken; }, programs.path());
  int file = files.OpenRecords("ITEM.002", 113);
  EXPECT_EQ(FailureNumberOf([&] { launcher.Start("MODP"); }), 53);
  EXPECT_EQ(released, 0);
  EXPECT_EQ(retaken, 0);
  EXPECT_EQ(files.Length(file), 0);  // the files are still open
}

TEST(ProgramFolderTest, IsTheFolderOfTheRunningExecutable) {
  char executable[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
  ASSERT_GT(length, 0);
  std::string path(executable, static_cast<std::size_t>(length));
  EXPECT_EQ(ExecLauncher::ProgramFolder(), path.substr(0, path.rfind('/')));
}

}  // namespace
