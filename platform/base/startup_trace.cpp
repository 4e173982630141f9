// The start-up breakdown: milliseconds from the program's static objects to each step, on the
// error output.
#include "platform/base/startup_trace.h"
#include <atomic>
#include <chrono>
#include <cstdio>
#include "platform/base/options.h"

namespace {
using StartClock = std::chrono::steady_clock;
// Lifetime: the process; taken while the program's static objects are made, before main.
const StartClock::time_point startedAt = StartClock::now();
std::atomic<bool> presented{false};
// Set by the first mark of a traced run, so that the exit's mark need not read the options,
// which may be gone by then.
std::atomic<bool> traced{false};

void Print(const char* what) {
    const auto since =
        std::chrono::duration_cast<std::chrono::microseconds>(StartClock::now() - startedAt);
    std::fprintf(stderr, "startup %8.1f %s\n", static_cast<double>(since.count()) / 1000.0, what);
}

// The last line of the breakdown, at the end of the close: made with the static objects, before
// main, so its end comes after every exit handler registered while the program ran.
struct ExitMark {
    ~ExitMark() {
        if (traced) Print("process exit");
    }
} exitMark;
} // namespace

void StartupMark(const char* what) {
    if (!platformOptions.traceStartup) return;
    traced = true;
    Print(what);
}

void StartupFirstPresent() {
    if (presented.exchange(true)) return;
    StartupMark("first frame presented");
}
