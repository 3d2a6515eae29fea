#pragma once
// What the programs of the suite leave in a club folder when they are stopped where no
// handler runs (a kill, a power cut), settled by every program that takes the folder
// before it reads or writes any of the club's files.

#include "platform/files.h"

namespace course {

// With the folder lock held: a restore cut short is completed or taken back first, as
// its temporary files are the backup's files it completes with; then the temporary
// files of every program go; then a purge cut short is completed or taken back.
void SettleStoppedWork(platform::FileSystem& files);

// At the start of the course program, before it reads the settings, which may be among
// the files of a restore cut short: the folder is taken and settled as above when the
// record of a restore stands; else the course file's index does it.
void SettleRestoreAtStart(platform::FileSystem& files);

}  // namespace course
