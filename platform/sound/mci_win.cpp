// MIDI music on Windows: the game's MCI command strings go to Windows' own sequencer, which
// plays through the system's General MIDI synthesiser (no soundfont to ship). Its notices come
// back through the game's window queue. A headless run has no sound: it sends nothing to the
// system and answers as a sequencer that plays every file it opens, silently and never ending.
#include "platform/sound/mci.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "platform/controls.h"
#include "platform/base/options.h"
#include "platform/run/window.h"
#include "platform/win/win32.h"

namespace {
// Lifetime: the process. The game window the last notify command named, and a test's sink.
WindowHandle notifyWindow = nullptr;
MciSink sink;

// Lifetime: the process. The aliases a headless run has open.
std::vector<std::string> headlessAliases;

void ForwardNotice(uintptr_t code, intptr_t device) {
    if (notifyWindow) PostMessage(notifyWindow, MM_MCINOTIFY, code, device);
}

// The command's words; a double-quoted word may hold spaces.
std::vector<std::string> Words(const char* command) {
    std::vector<std::string> words;
    for (const char* p = command; *p;) {
        if (*p == ' ') {
            p++;
        } else if (*p == '"') {
            const char* end = std::strchr(p + 1, '"');
            if (!end) return {};
            words.emplace_back(p + 1, end);
            p = end + 1;
        } else {
            const char* end = std::strchr(p, ' ');
            if (!end) end = p + std::strlen(p);
            words.emplace_back(p, end);
            p = end;
        }
    }
    return words;
}

uint32_t HeadlessSend(const char* command, char* reply, unsigned replySize) {
    const std::vector<std::string> w = Words(command);
    if (w.size() < 2) return MCIERR_UNRECOGNIZED_COMMAND;
    auto alias = std::find(headlessAliases.begin(), headlessAliases.end(), w[1]);
    if (w[0] == "open") {
        if (w.size() != 6 || w[2] != "type" || w[3] != "sequencer" || w[4] != "alias")
            return MCIERR_UNRECOGNIZED_COMMAND;
        if (!FileExists(w[1])) return MCIERR_FILE_NOT_FOUND;
        if (std::find(headlessAliases.begin(), headlessAliases.end(), w[5]) !=
            headlessAliases.end())
            return MCIERR_DUPLICATE_ALIAS;
        headlessAliases.push_back(w[5]);
        return 0;
    }
    if (alias == headlessAliases.end()) return MCIERR_INVALID_DEVICE_NAME;
    if (w[0] == "capability") {
        if (reply && replySize > 0) std::snprintf(reply, replySize, "true");
    } else if (w[0] == "close") {
        headlessAliases.erase(alias);
    } else if (w[0] != "play" && w[0] != "seek" && w[0] != "stop") {
        return MCIERR_UNRECOGNIZED_COMMAND;
    }
    return 0;
}
} // namespace

uint32_t mciSendString(const char* command, char* reply, unsigned replySize, WindowHandle window) {
    if (reply && replySize > 0) reply[0] = 0;
    if (sink) return sink(command, reply, replySize, window);
    if (!command) return MCIERR_UNRECOGNIZED_COMMAND;
    if (PlatformHeadless()) return HeadlessSend(command, reply, replySize);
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
    headlessAliases.clear();
}
