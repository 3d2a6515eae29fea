#include "course/stopped_work.h"

#include "course/club_files.h"
#include "course/purge_journal.h"
#include "course/restore_record.h"
#include "platform/failure.h"

namespace course {

void SettleStoppedWork(platform::FileSystem& files) {
  RecoverInterruptedRestore(files);
  RemoveLeftovers(files);
  RecoverInterruptedPurge(files);
}

void SettleAtStart(platform::FileSystem& files) {
  try {
    files.LockFolder();
    SettleStoppedWork(files);
  } catch (const platform::Failure&) {
  }
}

}  // namespace course
