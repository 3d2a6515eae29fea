#pragma once
// The record of a restore under way, "ITEM.022": which of the club's files the backup's
// files, already on the disk under temporary names, are to replace, and under which
// temporary names the folder's own files step aside. It is on the disk before the first
// of the club's files changes, and goes only when the last has, so that the next program
// of the suite that takes the folder finds a restore cut short by a kill or a power cut
// and completes it (or, where a file it needs is gone, takes it back): the folder is
// then either as it was or the backup's, never a mix.
//
// Every program that takes the folder settles the record before it does anything else,
// so no backup ever finds it to archive; and a restore refuses an archive that holds
// one, so no restore ever writes one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace course {

inline constexpr const char* kRestoreRecordFileName = "ITEM.022";

// One club file of the restore.
struct RestoreSwap {
  std::string name;
  // The backup's file under its temporary name; empty when the backup does not hold
  // `name` and the folder's file only goes.
  std::string incoming;
  // The temporary name the folder's own file takes on its way out.
  std::string outgoing;
  bool operator==(const RestoreSwap&) const = default;
};

struct RestorePlan {
  // The archive of what the folder held, written under `kept_unfinished` and named
  // `kept` with the swaps; both empty when the folder held none of the club's files.
  std::string kept_unfinished;
  std::string kept;
  std::vector<RestoreSwap> swaps;
  bool operator==(const RestorePlan&) const = default;
};

// The record's bytes, ended by a sum of them, so that a record cut short or damaged
// reads as none.
std::string RestoreRecordBytes(const RestorePlan& plan);
std::optional<RestorePlan> RestorePlanOf(std::string_view bytes);

// Writes the record (it must not exist) and flushes the folder: from here on a stop
// leaves the restore to the next start to complete.
void WriteRestoreRecord(platform::FileSystem& files, const RestorePlan& plan);

// Whether every file of the backup is at hand, under its temporary name or already
// under its own.
bool CanCompleteRestore(platform::FileSystem& files, const RestorePlan& plan);

// Makes the folder the backup's from whatever stage of the swaps it stands at: each of
// the folder's files steps aside and the backup's takes its name, the folder is
// flushed, the record goes and the folder is flushed again; the files that stepped
// aside are then removed, which may fail and leave them to the next start's clearing
// of temporary files.
void CompleteRestore(platform::FileSystem& files, const RestorePlan& plan);

// Makes the folder as it was from whatever stage it stands at: each backup's file
// goes back to its temporary name and the folder's own comes back, the folder is
// flushed, the record goes (when it is there) and the folder is flushed again; the
// backup's files and the archive of what the folder held are then removed, as above.
void TakeBackRestore(platform::FileSystem& files, const RestorePlan& plan);

enum class RestoreSettled { kNone, kCompleted, kTakenBack, kUnfinishedRecord };

// With the folder taken: a restore cut short is completed, or taken back where a file
// of the backup is gone; a record not written whole, which means the stop came before
// any swap, is removed (the temporary files it was to name are left to the clearing
// of temporary files that follows).
RestoreSettled RecoverInterruptedRestore(platform::FileSystem& files);

// The record as it stands in the folder: none when there is none, and an empty
// optional inside when it is there but not whole.
std::optional<std::optional<RestorePlan>> ReadRestoreRecord(platform::FileSystem& files);

}  // namespace course
