// The game's process as the latency probe sees it: started with its clock
// time noted, asked to quit, and read from /proc (resident memory, threads,
// processor time).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace latency {

// Starts `argv[0]` with the arguments that follow, its output discarded;
// -1 when it cannot be started.
pid_t launch(const std::vector<std::string>& argv);

// Waits up to `seconds` for the process to end; its exit status, or -1 when
// it is still running (it is then killed).
int finish(pid_t pid, double seconds);

struct Footprint {
    long rss_kb = 0;   // resident now
    long peak_kb = 0;  // the most it was resident
    long threads = 0;
    bool ok = false;
};
Footprint footprint(pid_t pid);

// User plus system time used so far, in seconds.
double cpu_seconds(pid_t pid);

}  // namespace latency
