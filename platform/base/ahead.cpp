// Jobs begun ahead on threads of their own, or, in the page's build, deferred to their wait.
#include "platform/base/ahead.h"
#include <utility>
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

void StartAhead(AheadWork& work, std::function<void()> job) {
    AwaitAhead(work);
#ifdef __EMSCRIPTEN__
    work.deferred = std::move(job);
#else
    work.thread = std::thread([job = std::move(job)] {
        YieldToFrames();
        job();
    });
#endif
}

void AwaitAhead(AheadWork& work) {
    if (work.thread.joinable()) work.thread.join();
    if (work.deferred) {
        const std::function<void()> job = std::move(work.deferred);
        work.deferred = nullptr;
        job();
    }
}

void YieldToFrames() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}
