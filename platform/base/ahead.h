// Work begun early on a thread of its own while the window opens, and waited for by the first
// code that needs its result; in the page's build, which has no threads, the work runs at that
// wait instead, so its callers are the same everywhere.
#pragma once
#include <functional>
#include <thread>

struct AheadWork;
// Starts the job, after waiting for any earlier job of the same record.
void StartAhead(AheadWork& work, std::function<void()> job);
// Returns once the job started last has run; at once when there is none or it is done.
void AwaitAhead(AheadWork& work);
// Called first on a thread of the game's own that works beside the frames (a job ahead, the
// soundfont's load, the font's look-up): the thread takes only the processor time the window
// and the frames leave, so that it never holds them back on a machine with few processors
// (Linux; elsewhere a no-op).
void YieldToFrames();

// One job ahead. Lifetime: its owner's, a record of the process's lifetime; destroyed at exit, it
// waits for its thread, and a job deferred in the page's build and never waited for is dropped.
struct AheadWork {
    std::thread thread;
    std::function<void()> deferred; // the page's build: run by the wait
    ~AheadWork() {
        if (thread.joinable()) thread.join();
    }
};
