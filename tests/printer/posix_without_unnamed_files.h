#pragma once
// A process on a file system that makes no files without a name (O_TMPFILE), as some
// network and FUSE file systems: each such open fails with EOPNOTSUPP, as they answer.
// The local disks here all make them, so a seccomp filter (libseccomp) plays that file
// system, for a child process alone: it cannot be undone.

#include <fcntl.h>
#include <seccomp.h>

#include <cerrno>

namespace printer_test {

// False when the filter cannot be set.
inline bool RefuseUnnamedFiles() {
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
  if (filter == nullptr) return false;
  // O_TMPFILE holds O_DIRECTORY, which a plain open of a folder has too: the bit of its own.
  constexpr unsigned kUnnamed = O_TMPFILE & ~O_DIRECTORY;
  bool set = true;
  for (const int call : {SCMP_SYS(open), SCMP_SYS(openat)}) {
    const unsigned flags_argument = call == SCMP_SYS(open) ? 1 : 2;
    set = set && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EOPNOTSUPP), call, 1,
                                  SCMP_CMP(flags_argument, SCMP_CMP_MASKED_EQ, kUnnamed, kUnnamed)) == 0;
  }
  set = set && seccomp_load(filter) == 0;
  seccomp_release(filter);
  return set;
}

}  // namespace printer_test
