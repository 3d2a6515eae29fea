#include "course/purge_journal.h"

#include <array>
#include <optional>

#include "course/course_file.h"
#include "course/course_record.h"

namespace course {

namespace {

// The length, low byte first, and then its complement: a journal that a power cut
// left torn or zero-filled does not read as a length.
constexpr int kJournalLength = kPurgeJournalLength;
using JournalBytes = std::array<std::uint8_t, kJournalLength>;

JournalBytes EncodeJournal(std::int64_t archive_length) {
  JournalBytes bytes{};
  auto value = static_cast<std::uint64_t>(archive_length);
  for (int i = 0; i < 8; ++i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    bytes[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(~value >> (8 * i));
  }
  return bytes;
}

std::optional<std::int64_t> DecodeJournal(const JournalBytes& bytes) {
  std::uint64_t value = 0;
  std::uint64_t complement = 0;
  for (int i = 0; i < 8; ++i) {
    value |= std::uint64_t{bytes[static_cast<std::size_t>(i)]} << (8 * i);
    complement |= std::uint64_t{bytes[static_cast<std::size_t>(8 + i)]} << (8 * i);
  }
  if (complement != ~value) return std::nullopt;
  const auto length = static_cast<std::int64_t>(value);
  if (length < 0) return std::nullopt;
  return length;
}

// The archive's length the journal holds; none when the journal is not whole, which
// means that the stop came before it reached the disk, and so before any archive write.
std::optional<std::int64_t> ReadPurgeJournal(platform::FileSystem& files) {
  const int journal = files.OpenRecords(kPurgeJournalFileName, kJournalLength);
  std::optional<std::int64_t> length;
  if (files.Length(journal) == kJournalLength) {
    JournalBytes bytes{};
    files.ReadRecord(journal, 1, bytes);
    length = DecodeJournal(bytes);
  }
  files.CloseAll();
  return length;
}

}  // namespace

void WritePurgeJournal(platform::FileSystem& files, std::int64_t archive_length) {
  const int journal = files.CreateRecords(kPurgeJournalFileName, kJournalLength);
  files.WriteRecord(journal, 1, EncodeJournal(archive_length));
}

void TakeBackPurgeCopy(platform::FileSystem& files, std::int64_t archive_length) {
  // The archive goes back first: should this stop too, the work file beside the old
  // course file still tells the next start that there is something to take back.
  if (files.Exists(kArchiveFileName)) {
    const int archive = files.OpenRecords(kArchiveFileName, kRecordLength);
    if (files.Length(archive) > archive_length) files.Truncate(archive, archive_length);
    files.CloseAll();
  }
  if (files.Exists(kPurgeWorkFileName)) files.Remove(kPurgeWorkFileName);
}

void RecoverInterruptedPurge(platform::FileSystem& files) {
  const bool journal = files.Exists(kPurgeJournalFileName);
  const bool course_file = files.Exists(kCourseFileName);
  const bool work_file = files.Exists(kPurgeWorkFileName);
  const bool old_file = files.Exists(kPurgeOldFileName);
  if (!course_file && work_file && old_file) {
    // Between the renames: the work file holds every kept course, the archive is whole.
    files.Rename(kPurgeWorkFileName, kCourseFileName);
    files.Remove(kPurgeOldFileName);
    files.FlushFolder();
  } else if (journal && course_file && work_file) {
    // Before the swap: the course file is untouched and still marked.
    if (auto archive_length = ReadPurgeJournal(files)) {
      TakeBackPurgeCopy(files, *archive_length);
    } else {
      files.Remove(kPurgeWorkFileName);
    }
  } else if (journal && course_file && old_file) {
    files.Remove(kPurgeOldFileName);  // after the second rename
  }
  if (journal) {
    // The journal goes only once what it protects is gone or whole on the disk.
    files.FlushFolder();
    files.Remove(kPurgeJournalFileName);
    files.FlushFolder();
  }
}

}  // namespace course
