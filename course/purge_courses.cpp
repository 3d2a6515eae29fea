#include "course/purge_courses.h"

#include <cstdint>
#include <optional>
#include <string>

#include "course/course_file.h"
#include "course/menu_bars.h"
#include "course/purge_journal.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"
#include "platform/failure.h"

using namespace kit::colour;

namespace course {

namespace {

// What the copying has opened, so that a purge abandoned before its swap can take back
// what it added.
struct PurgeFiles {
  int work = 0;
  int archive = 0;
  std::optional<std::int64_t> archive_start;  // the archive's length before this purge
  bool journal = false;                       // the journal is this purge's own
};

// The counters are wider than the record numbers of the index: the archive grows purge
// after purge without a limit.
struct PurgeCounts {
  std::int64_t next_work = 1;
  std::int64_t next_archive = 1;
  std::int64_t archived = 0;
};

// Writes `text` centred in its span as PutText does; a text too long for the span is
// written from the span's first column instead of being left out, so that the
// positions from 10 on still show.
void PutProgress(kit::Kit& kit, kit::Span span, kit::Colours colours, const std::string& text) {
  kit::PutText(kit, span, colours, text);
  if (static_cast<int>(text.size()) > span.right - span.left) kit::WriteAt(kit, span.row, span.left, text);
}

std::string WithLeadingBlank(std::int64_t number) { return " " + std::to_string(number); }

void DrawWarning(kit::Kit& kit) {
  kit::DrawTitleBar(kit, "D E L E T I N G   R E C O R D S", kPurgeBar);
  kit::DrawWindow(kit, {.top = 9, .left = 14, .bottom = 14, .right = 64}, {kLightRed, kBlue}, kBlack,
                  " <><>  W A R N I N G  <><> ");
  kit::PutText(kit, {.row = 10, .left = 14, .right = 64}, {kLightRed, kBlue},
               "  This procedure searches the COURSE.DAT file  ");
  kit::PutText(kit, {.row = 11, .left = 14, .right = 64}, {kLightRed, kBlue},
               "  removing all records marked for deletion.    ");
  kit::PutText(kit, {.row = 12, .left = 14, .right = 64}, {kLightRed, kBlue},
               "  These removed records are then added to a    ");
  kit::PutText(kit, {.row = 13, .left = 14, .right = 64}, {kLightRed, kBlue},
               "  sequential file named OLDCOURSE.DAT.         ");
  kit::SetColours(kit, kLightCyan, kBlue);
}

// D goes on; Esc or Q leaves with nothing changed; every other key is ignored.
bool ConfirmPurge(kit::Kit& kit) {
  for (;;) {
    kit::WaitKey(kit);
    if (kit.LastKey == kit.KeyEsc || kit.LastKey == "Q") return false;
    if (kit.LastKey == "D") return true;
  }
}

// The index stops at its room, so a purge over a larger file would drop every course
// past it from the new course file.
bool CourseFileOverRoom(CourseProgram& program) {
  return program.platform().files.Length(program.CourseFile) / kRecordLength > kIndexRoom;
}

// A work file left by a purge that stopped during its copying is cleared first, or its
// old records would follow the kept ones into the new course file. The archive's length
// is in the journal before the work file is made, and both names are on the disk before
// the first course is archived, so that the next start finds the journal beside the
// work file, and something to take back, wherever the purge is stopped (a power cut that
// kept the journal's name but lost the work file's would leave the archived courses in
// the archive and, marked, in the course file). The work file is created anew: it is
// the purge's own file, never one planted in its place.
void OpenPurgeFiles(CourseProgram& program, PurgeFiles& opened, PurgeCounts& counts) {
  auto& files = program.platform().files;
  if (files.Exists(kPurgeWorkFileName)) files.Remove(kPurgeWorkFileName);
  // Both are flushed whole before the renames; until then the course file, untouched,
  // still holds every course, so a record written here need not reach the disk at once.
  opened.archive = files.OpenRecords(kArchiveFileName, kRecordLength, platform::Flushing::kOnFlush);
  opened.archive_start = files.Length(opened.archive);
  counts.next_archive = *opened.archive_start / kRecordLength + 1;
  opened.journal = true;
  WritePurgeJournal(files, *opened.archive_start);
  opened.work = files.CreateRecords(kPurgeWorkFileName, kRecordLength, platform::Flushing::kOnFlush);
  files.FlushFolder();
}

void ShowChecking(kit::Kit& kit, int position) {
  kit::DrawWindow(kit, {.top = 12, .left = 16, .bottom = 14, .right = 50}, {kLightCyan, kBrown}, kBlack, "");
  PutProgress(kit, {.row = 13, .left = 18, .right = 44}, {kYellow, kBrown},
              "Checking Record Number: " + WithLeadingBlank(position));
}

void ShowArchived(kit::Kit& kit, std::int64_t archived) {
  kit::DrawWindow(kit, {.top = 15, .left = 18, .bottom = 17, .right = 62}, {kLightCyan, kLightGrey}, kBlack, "");
  kit::PutText(kit, {.row = 16, .left = 20, .right = 60}, {kBlue, kLightGrey},
               "Putting " + WithLeadingBlank(archived) + " record(s) in " + std::string(kArchiveFileName));
  kit::PauseOneSecond(kit);
}

// Copies every course in index order: the marked ones to the end of the archive, the
// others to the work file. Each position's own record is read (not a search by its
// identifier), so that a file with a doubled identifier loses and doubles nothing.
void CopyCourses(CourseProgram& program, const PurgeFiles& opened, PurgeCounts& counts) {
  kit::Kit& kit = program.kit;
  auto& files = program.platform().files;
  kit::DrawWindow(kit, {.top = 9, .left = 20, .bottom = 11, .right = 53}, {kYellow, kCyan}, kBlack, "");
  kit::PutText(kit, {.row = 10, .left = 22, .right = 51}, {kLightMagenta, kCyan}, " D E L E T I N G   D A T A");
  kit::PauseOneSecond(kit);
  const int count = program.CourseCount;
  for (int position = 1; position <= count; ++position) {
    ShowChecking(kit, position);
    kit::PauseOneSecond(kit);
    // The bytes are copied as read, so every course leaves exactly as it was stored.
    RecordBytes bytes{};
    files.ReadRecord(program.CourseFile, IndexEntry(program, position).RecordNumber, bytes);
    program.CourseBuffer = DecodeCourseRecord(bytes);
    if (!IsMarked(program.CourseBuffer)) {
      files.WriteRecord(opened.work, counts.next_work, bytes);
      ++counts.next_work;
    } else {
      files.WriteRecord(opened.archive, counts.next_archive, bytes);
      ++counts.next_archive;
      ++counts.archived;
      ShowArchived(kit, counts.archived);
    }
  }
}

void ShowKeptCount(kit::Kit& kit, std::int64_t kept) {
  kit::DrawWindow(kit, {.top = 18, .left = 20, .bottom = 20, .right = 60}, {kWhite, kBlue}, kBlack, "");
  kit::PutText(kit, {.row = 19, .left = 22, .right = 58}, {kLightCyan, kBlue},
               std::string(kCourseFileName) + " now contains " + WithLeadingBlank(kept) + " record(s)");
}

// Until the first rename the course file is untouched; what the purge added is taken
// back (the archive to its length before the purge, the work file deleted), so that the
// courses archived so far, still marked in the course file, are not archived twice by
// the next purge.
void UndoCopy(CourseProgram& program, const PurgeFiles& opened) {
  auto& files = program.platform().files;
  files.CloseAll();
  program.CourseFile = 0;
  if (opened.archive_start) {
    TakeBackPurgeCopy(files, *opened.archive_start);
  } else if (files.Exists(kPurgeWorkFileName)) {
    files.Remove(kPurgeWorkFileName);
  }
  // Last, so that whatever stops the taking back leaves the journal for the next start.
  if (opened.journal && files.Exists(kPurgeJournalFileName)) files.Remove(kPurgeJournalFileName);
}

// The key that ended the pauses, and any typed while the purge ran, would answer the
// note before anyone has read it.
void ShowClosingNote(kit::Kit& kit) {
  kit::DiscardTypedKeys(kit);
  kit::DrawWindow(kit, {.top = 9, .left = 14, .bottom = 11, .right = 46}, {kYellow, kCyan}, kBlack, "");
  kit::PutText(kit, {.row = 10, .left = 15, .right = 45}, {kLightCyan, kCyan}, " Press any key to continue.");
  kit::SetColours(kit, kLightCyan, kBlue);
  kit::WaitKey(kit);
}

}  // namespace

void PurgeCourses(CourseProgram& program) {
  kit::Kit& kit = program.kit;
  auto& files = program.platform().files;
  DrawWarning(kit);
  if (!ConfirmPurge(kit)) return;
  if (CourseFileOverRoom(program)) {
    kit::ShowError(kit, kit::Message::kChangeNotAllowed);
    return;
  }
  kit::DrawScreenFrame(kit);
  kit::HideCursor(kit);

  PurgeFiles opened;
  PurgeCounts counts;
  try {
    OpenPurgeFiles(program, opened, counts);
    CopyCourses(program, opened, counts);
    ShowKeptCount(kit, counts.next_work - 1);
    // Both files are on the disk before the names change, so that a power cut leaves
    // the files as one of the purge's stages and no course is lost.
    files.Flush(opened.work);
    files.Flush(opened.archive);
    files.CloseAll();
    program.CourseFile = 0;
    // An old course file left by a purge that stopped after its second rename: its kept
    // courses are in the course file and its marked ones in the archive, and its name
    // would make the first rename fail.
    if (files.Exists(kPurgeOldFileName)) files.Remove(kPurgeOldFileName);
    files.Rename(kCourseFileName, kPurgeOldFileName);
  } catch (...) {
    try {
      UndoCopy(program, opened);
    } catch (const platform::Failure&) {
      // The failure or key that stopped the purge is the one that goes on to the trap.
    }
    throw;
  }
  files.Rename(kPurgeWorkFileName, kCourseFileName);
  files.Remove(kPurgeOldFileName);
  files.FlushFolder();
  // A journal left by a stop from here on only tells the next start that the swap is
  // done.
  files.Remove(kPurgeJournalFileName);

  program.ShowIndexMessages = true;
  BuildIndex(program);
  ShowClosingNote(kit);
}

}  // namespace course
