// The purge's archive, which no cap bounds since it grows purge after purge, at 1 GB
// (sparse, as a copy gone wrong leaves one): the restore, which holds what it replaces
// until it is done, refuses such a folder at once with nothing written; the backup
// copies it a part at a time into an archive that holds it whole, a tar as Linux writes
// it and a zip as Windows does. Both in memory far below its length.

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "archive/posix/tar_archive.h"
#include "archive/zip_archive.h"
#include "course/course_file.h"
#include "platform/posix/local_time.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

constexpr std::uintmax_t kOneGigabyte = std::uintmax_t{1} << 30;
// Far below the file's length, and far above what the program itself takes.
constexpr long kMostKilobytes = 256L * 1024L;
// The same while the file is copied through: the sanitizer build keeps up to 256 MB of
// the parts freed in its quarantine, however small each part.
constexpr long kMostCopyingKilobytes = 512L * 1024L;

// The largest memory any child of this process has used, in kilobytes.
long LargestChildKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// What `body` returns, run in a child of its own, or 250 when that child took more than
// `most` kilobytes: measured from a process between the two that has waited for no
// other child, so that the children of earlier runs in this process count for nothing.
int RunWithin(long most, const std::function<int()>& body) {
  return test_support::RunInChild([&] {
    const int code = test_support::RunInChild(body);
    return LargestChildKilobytes() < most ? code : 250;
  });
}

// The club's files of `folder` and their lengths, read without reading the files.
std::map<std::string, std::uintmax_t> NamesAndLengths(const std::string& folder) {
  std::map<std::string, std::uintmax_t> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.starts_with("ITEM.")) files[name] = entry.file_size();
  }
  return files;
}

struct Unpacked {
  std::uintmax_t length = 0;
  std::string start;        // its first bytes, as many as were asked for
  bool zeros_after = true;  // whether every byte after them is zero
};

// Each member of the archive at `path` read through, a part at a time.
std::map<std::string, Unpacked> Members(const std::string& path, std::size_t start_length) {
  std::map<std::string, Unpacked> members;
  archive* reader = archive_read_new();
  archive_read_support_filter_gzip(reader);
  archive_read_support_format_tar(reader);
  archive_read_support_format_zip(reader);
  EXPECT_EQ(archive_read_open_filename(reader, path.c_str(), 1 << 16), ARCHIVE_OK);
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
    Unpacked& member = members[archive_entry_pathname(entry)];
    std::string part(std::size_t{1} << 20, '\0');
    la_ssize_t got = 0;
    while ((got = archive_read_data(reader, part.data(), part.size())) > 0) {
      std::string_view piece(part.data(), static_cast<std::size_t>(got));
      if (member.start.size() < start_length) {
        const std::size_t taken = std::min(start_length - member.start.size(), piece.size());
        member.start.append(piece.substr(0, taken));
        piece.remove_prefix(taken);
      }
      if (piece.find_first_not_of('\0') != std::string_view::npos) member.zeros_after = false;
      member.length += static_cast<std::uintmax_t>(got);
    }
    EXPECT_EQ(got, 0) << archive_error_string(reader);
  }
  archive_read_free(reader);
  return members;
}

struct Format {
  const char* name;
  const archives::ArchiveFormat& format;
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

const archives::ZipFormat kZip(platform::posix::LocalTimeAt);

class LongPurgeArchive : public ::testing::TestWithParam<Format> {};

TEST_P(LongPurgeArchive, ARestoreOverItIsRefusedAndTheBackupTakesItWholeAPartAtATime) {
  const archives::ArchiveFormat& format = GetParam().format;
  const std::string backup = "TEEWISE-2026-12-23-180509" + format.Extension();
  test_support::TempFolder club;
  test_support::TempFolder store;
  robustness_test::WriteSettings(club.path());
  const std::string courses = robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE")});
  club.Write(course::kCourseFileName, courses);
  const std::string archived = robustness_test::CourseFileBytes({robustness_test::Course("9", "OLD", true)});
  club.Write(course::kArchiveFileName, archived);
  std::filesystem::resize_file(club.PathOf(course::kArchiveFileName), kOneGigabyte);

  // First the restore of a backup of the club without it, which holds no part of it.
  test_support::TempFolder elsewhere;
  elsewhere.Write(backup, archives::PackInMemory(format, {{course::kCourseFileName, courses, 0660}}));
  const auto before = NamesAndLengths(club.path());
  std::uintmax_t total = 0;
  for (const auto& [name, length] : before) total += length;
  const int restored = RunWithin(kMostKilobytes, [&] {
    DataRun run(club.path(), format);
    const int code = run.Run({"restore", elsewhere.PathOf(backup)});
    const bool told = run.err.str() == "MODD: the club's files hold " + std::to_string(total) +
                                           " bytes, more than the 67108864 a restore keeps while it works: nothing "
                                           "restored\n";
    return told ? code : 100 + code;
  });
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(NamesAndLengths(club.path()), before);
  EXPECT_EQ(club.Read(course::kCourseFileName), courses);
  // Then the backup, which copies it through.
  const int backed_up = RunWithin(kMostCopyingKilobytes, [&] {
    DataRun run(club.path(), format);
    return run.Run({"backup", store.path()});
  });
  ASSERT_EQ(backed_up, 0);
  const auto members = Members(store.PathOf(backup), archived.size());
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members.at(course::kArchiveFileName).length, kOneGigabyte);
  EXPECT_EQ(members.at(course::kArchiveFileName).start, archived);
  EXPECT_TRUE(members.at(course::kArchiveFileName).zeros_after);
  EXPECT_EQ(members.at(course::kCourseFileName).start, courses);
  EXPECT_EQ(members.at(course::kCourseFileName).length, courses.size());
}

INSTANTIATE_TEST_SUITE_P(Formats, LongPurgeArchive,
                         ::testing::Values(Format{"TarGz", archives::TarGzFormat()}, Format{"Zip", kZip}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace data_test
