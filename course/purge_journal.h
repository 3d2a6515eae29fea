#pragma once
// The purge's journal "ITEM.021": the archive's length before a purge, on the disk
// before the purge writes its first archived course, so that a purge stopped where no
// handler runs (a kill, a power cut) is taken back or completed at the next start
// instead of leaving its courses to be archived a second time.

#include <cstdint>

#include "platform/files.h"

namespace course {

inline constexpr const char* kPurgeJournalFileName = "ITEM.021";
// The journal's length in bytes: the archive's length and its complement.
inline constexpr int kPurgeJournalLength = 16;

// Creates the journal (it must not exist) holding `archive_length`, its bytes on the
// disk; its name is, once the caller flushes the folder. The journal stays open until
// the purge closes all files.
void WritePurgeJournal(platform::FileSystem& files, std::int64_t archive_length);

// Cuts the archive back to `archive_length` when it is longer, and deletes the work
// file: what a purge stopped before its swap added is gone.
void TakeBackPurgeCopy(platform::FileSystem& files, std::int64_t archive_length);

// At a start, with all files closed: a purge stopped between its two renames is
// completed; with a journal standing, a purge stopped before its swap is taken back,
// one stopped after its second rename loses its old course file, and the journal goes.
void RecoverInterruptedPurge(platform::FileSystem& files);

}  // namespace course
