// Starting a program of the suite on Windows: only a bare name, only beside the running
// program, and a program that is not there is 53 with the console and files untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/failure.h"
#include "platform/windows/files.h"
#include "platform/windows/launcher.h"
#include "tests/support/failure_number.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::windows::ProcessLauncher;
using platform::windows::Win32FileSystem;
using test_support::FailureNumberOf;
using test_support::TempFolder;

TEST(ProcessLauncherTest, NamesThatAreNoProgramBesideThisOneAre53AndNothingIsDone) {
  TempFolder programs;
  TempFolder club;
  programs.Write("MODC.exe", "");
  std::filesystem::create_directory(programs.PathOf("MODP.exe"));
  Win32FileSystem files(club.path());
  const int file = files.OpenRecords("ITEM.002", 1);
  int released = 0;
  ProcessLauncher launcher(
      files, [&] { ++released; }, [] {}, programs.path());
  for (const std::string name : {"MODM", "MODP", "", "..", "sub/MODC", "sub\\MODC", "C:MODC"}) {
    EXPECT_EQ(FailureNumberOf([&] { launcher.Start(name); }), pc::error::kFileNotFound) << name;
  }
  EXPECT_EQ(released, 0);
  EXPECT_EQ(FailureNumberOf([&] { files.Length(file); }), std::nullopt) << "the files were closed";
}

TEST(ProcessLauncherTest, TheProgramFolderIsTheRunningExecutablesOwn) {
  const std::string folder = ProcessLauncher::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "windows_tests.exe")) << folder;
}

}  // namespace
