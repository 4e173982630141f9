// MIDI music on Windows: the game's MCI command strings go to Windows' own sequencer, which
// plays through the system's General MIDI synthesiser (no soundfont to ship). Its notices come
// back through the game's window queue. A headless run sends nothing to the system: it has no
// sound, so it answers as a machine without a MIDI device.
#include "platform/mci.h"
#include <cstdio>
#include <string>
#include "platform/headless.h"
#include "platform/win/win32.h"

namespace {
// Lifetime: the process. The game window the last notify command named, and a test's sink.
WindowHandle notifyWindow = nullptr;
MciSink sink;

void ForwardNotice(uintptr_t code, intptr_t device) {
    if (notifyWindow) PostMessage(notifyWindow, MM_MCINOTIFY, code, device);
}
} // namespace

uint32_t mciSendString(const char* command, char* reply, unsigned replySize, WindowHandle window) {
    if (reply && replySize > 0) reply[0] = 0;
    if (sink) return sink(command, reply, replySize, window);
    if (!command) return MCIERR_UNRECOGNIZED_COMMAND;
    if (PlatformHeadless()) return MCIERR_SEQ_NOMIDIPRESENT;
    if (window) notifyWindow = window;
    std::string answer;
    const uint32_t result = SystemMciSend(command, reply ? &answer : nullptr, replySize,
                                          window ? ForwardNotice : nullptr);
    if (reply && replySize > 0) std::snprintf(reply, replySize, "%s", answer.c_str());
    return result;
}

// Windows starts its sequencer itself; there is no soundfont to find or load.
void SequencerStart() {}
const char* SequencerSoundfont() { return nullptr; }
bool SequencerWaitReady() { return false; }
void SequencerReloadForTests(const char*) {}

void HeadlessMciSetSink(MciSink newSink) { sink = std::move(newSink); }

void ResetMciState() {
    sink = nullptr;
    notifyWindow = nullptr;
}
