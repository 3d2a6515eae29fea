/*
 * Brings a club folder back to a settled state by running three recoveries in a fixed order; the
 * path taken at start locks the folder first.
 */
#include "course/stopped_work.h"

#include "club_folder/names.h"
#include "course/purge_journal.h"
#include "course/restore_record.h"

namespace course {

void SettleStoppedWork(platform::FileSystem& files) {
  RecoverInterruptedRestore(files);
  club_folder::RemoveLeftovers(files);
  RecoverInterruptedPurge(files);
}

void SettleRestoreAtStart(platform::FileSystem& files) {
  if (!files.Exists(kRestoreRecordFileName)) return;
  files.LockFolder();
  SettleStoppedWork(files);
}

}  // namespace course
