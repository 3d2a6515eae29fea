/*
 * Pairs the bytes of each bad archive with the exact text of its refusal, so that one table serves
 * every archive format. The caller passes a maker that turns a list of entries into bytes. Some
 * rows put a sound ITEM.002 before the bad entry and one puts it after, so a restore that writes
 * while it still reads is caught either way. The last row bypasses the maker, being plain text.
 */
#pragma once
// The archives that a restore must refuse with nothing written, each with the reason
// it gives after "MODD: ARCHIVE: ": made by any writer of archives that takes the
// entries of archive_bytes.h.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "tests/data/archive_bytes.h"
#include "tests/robustness/robustness_fixture.h"

namespace data_test {

// The rows below fill this by position, so a new field belongs at the end with a default.
struct Hostile {
  const char* name;
  std::string archive;
  std::string reason;
  // The maker is called for such a row whatever its format, so a caller skips the row only after
  // the table is built.
  bool hard_link = false;  // whether it needs a format with hard links
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in place of its raw
// bytes.
inline void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

using ArchiveMaker = std::function<std::string(const std::vector<Entry>& entries)>;

inline std::vector<Hostile> HostileArchives(const ArchiveMaker& make) {
  // A well-formed course file, so that the entry's name or kind is the only ground for refusal.
  const std::string courses = robustness_test::CourseFileBytes({robustness_test::Course("1", "PLANTED")});
  const Entry good = File("ITEM.002", courses);
  return {
      {"UpAndOut", make({good, File("../ITEM.002", courses)}),
       "holds \"../ITEM.002\", a path: a backup holds the club's files alone, outside any folder"},
      {"AbsolutePath", make({File("/tmp/ITEM.002", courses)}),
       "holds \"/tmp/ITEM.002\", a path: a backup holds the club's files alone, outside any folder"},
      {"InAFolder", make({File("club/ITEM.002", courses)}),
       "holds \"club/ITEM.002\", a path: a backup holds the club's files alone, outside any folder"},
      {"InAWindowsFolder", make({File("club\\ITEM.002", courses)}),
       "holds \"club\\ITEM.002\", a path: a backup holds the club's files alone, outside any folder"},
      {"ASymbolicLink", make({Link("ITEM.990", "/etc/passwd"), good}),
       "holds \"ITEM.990\", which is a link, not one of the club's files"},
      {"AHardLink", make({good, HardLink("ITEM.990", "ITEM.002")}),
       "holds \"ITEM.990\", which is a hard link, not one of the club's files", true},
      {"AFolder", make({Special("ITEM.020", EntryType::kFolder)}),
       "holds \"ITEM.020\", which is a folder, not one of the club's files"},
      {"ANamedPipe", make({Special("ITEM.020", EntryType::kPipe)}),
       "holds \"ITEM.020\", which is a special file, not one of the club's files"},
      {"AnotherFile", make({good, File(".profile", "rm -rf ~")}),
       "holds \".profile\", which is not one of the club's files (ITEM. and three digits)"},
      {"AClubNameTwice", make({good, good}), "holds \"ITEM.002\" twice"},
      {"ASettingsFileTooLong", make({good, File("ITEM.003", std::string(5000, '"'))}),
       "holds \"ITEM.003\" of 5000 bytes, longer than such a file can be"},
      {"NothingOfTheClub", make({}), "holds none of the club's files"},
      {"NoArchive", "identifier,name,location\r\n",
       "is no backup that MODD can read (it is neither a gzip-compressed tar archive nor a zip archive)"},
  };
}

}  // namespace data_test
