#pragma once
// The built MODC run on a pseudo terminal, as a user runs it in a terminal window: the
// bench types on the master side and reads what the program draws there.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

using SteadyClock = std::chrono::steady_clock;

// Starts `program` in `folder` with the terminal `slave_name` as its controlling
// terminal (TERM=xterm-256color), with `arguments` after its name; the child's process
// id, or -1.
pid_t StartOnTerminal(const std::string& program, const std::string& slave_name, const std::string& folder,
                      const std::vector<std::string>& arguments = {});

// Reads what the program writes until it has written something and then kept quiet for
// `quiet`; the time of the last byte, or nothing when it wrote nothing in 10 seconds.
std::optional<SteadyClock::time_point> ReadBurst(int master, std::string& output,
                                                 std::chrono::milliseconds quiet = std::chrono::milliseconds(50));

// Reads until `output` holds `text` after `from`; the time of the read that brought it,
// or nothing when it did not come within 10 seconds.
std::optional<SteadyClock::time_point> ReadUntil(int master, std::string& output, std::string_view text,
                                                 std::size_t from = 0);

// The most memory the running `child` has held resident since its exec (VmHWM of
// /proc/<pid>/status), in KiB: the program's own, not what a fork copied from its
// parent, which the rusage of its end counts too. Nothing when it cannot be read.
std::optional<long> PeakResidentKib(pid_t child);

// Ends the program as a user does, with F2 and a key on the shut-down screen. Its wait
// status, its resource use in `usage`; nothing when it had to be killed.
std::optional<int> EndWithF2(pid_t child, int master, struct rusage& usage);

}  // namespace bench
