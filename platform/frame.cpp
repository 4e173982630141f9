// The platform's frame clock: counts frames, hands out each frame's input record, moves the
// virtual clock, records and replays input, and closes the window after --frames.
#include "platform/frame.h"
#include <chrono>
#include <cstdio>
#include <thread>
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/faults.h"
#include "platform/headless.h"
#include "platform/hold.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/replay.h"
#include "platform/settings_screen.h"
#include "platform/window.h"

// Defined beside the state they reset.
void ResetWindowState();
void ResetDisplayState();
void ResetSurfaceState();
void ResetTextState();
void ResetAudioState();
void ResetMciState();
void ResetInputState();
uint32_t HeadlessNextDefaultStep();

namespace {
using Clock = std::chrono::steady_clock;

// Lifetime: the process; HeadlessReset puts it back for the next test.
struct FrameState {
    int64_t frame = 0;
    std::vector<FrameInput> script;       // scripted by a test, or read from --replay
    const FrameInput* override = nullptr; // the planner's input for the coming frame
    FrameInput idle{};
    FrameInput sampled{}; // what --record took from the real devices this frame
    WindowHandle closeTarget = nullptr;
    bool closePosted = false;
    // Recording: the file, the tick reading before the frame's first one, and an Escape seen
    // between frames, which belongs to the frame that the close then prevents.
    std::FILE* record = nullptr;
    bool awaitingFirstReading = false;
    uint32_t lastReading = 0;
    bool escapePressed = false;
    // Replaying in a window: when the replay started, to keep the recorded pace.
    Clock::time_point replayStart{};
    uint64_t replayElapsedMs = 0;
};
FrameState fs;

bool Scripted() { return fs.override || fs.frame < static_cast<int64_t>(fs.script.size()); }

// Scripted keys reach the window procedure as key presses, as real ones do, on the frame in
// which they go down.
void PostScriptedKeyPresses() {
    static constexpr struct {
        uint8_t bit;
        int vk;
    } kKeys[] = {{kKeyShift, VK_SHIFT}, {kKeyLeft, VK_LEFT}, {kKeyRight, VK_RIGHT},
                 {kKeyUp, VK_UP},       {kKeyDown, VK_DOWN}, {kKeyEscape, VK_ESCAPE}};
    const bool hadBefore = fs.frame > 0 && fs.frame - 1 < static_cast<int64_t>(fs.script.size());
    const uint8_t before = hadBefore ? fs.script[fs.frame - 1].keys : 0;
    const uint8_t now = CurrentFrameInput().keys;
    for (const auto& k : kKeys)
        if ((now & k.bit) && !(before & k.bit))
            PostMessage(fs.closeTarget, WM_KEYDOWN, static_cast<uintptr_t>(k.vk), 0);
}

// A recorded frame reads the devices once; Escape is written when it closes the game.
void SampleRealKeys() {
    FrameInput in;
    SampleRealInput(&in);
    in.keys &= static_cast<uint8_t>(~kKeyEscape);
    fs.sampled = in;
}

void WriteRecordLine(const FrameInput& in) {
    if (!fs.record) return;
    std::fprintf(fs.record, "%s\n", FormatReplayLine(in).c_str());
}
} // namespace

int64_t PlatformFrameNumber() { return fs.frame; }

const FrameInput& CurrentFrameInput() {
    if (fs.override) return *fs.override;
    if (Scripted()) return fs.script[fs.frame];
    if (fs.record) return fs.sampled;
    return fs.idle;
}

bool PlatformScriptedInput() {
    return PlatformHeadless() || !platformOptions.replayFile.empty() || fs.record;
}

bool PlatformVirtualClock() { return PlatformHeadless() || !platformOptions.replayFile.empty(); }

void HeadlessScriptInput(const std::vector<FrameInput>& frames) { fs.script = frames; }
void HeadlessOverrideInput(const FrameInput* input) { fs.override = input; }
void HeadlessSetFrameNumber(int64_t frame) { fs.frame = frame; }

void SetFrameCloseTarget(WindowHandle window) { fs.closeTarget = window; }

bool StartReplayAndRecord() {
    if (!platformOptions.replayFile.empty()) {
        std::string error;
        if (!ReadReplayFile(platformOptions.replayFile, &fs.script, &error)) {
            std::fprintf(stderr, "whiskerleap: replay %s: %s\n", platformOptions.replayFile.c_str(),
                         error.c_str());
            return false;
        }
        fs.replayStart = Clock::now();
    }
    if (!platformOptions.recordFile.empty()) {
        fs.record = std::fopen(platformOptions.recordFile.c_str(), "w");
        if (!fs.record) {
            std::fprintf(stderr, "whiskerleap: cannot write %s\n",
                         platformOptions.recordFile.c_str());
            return false;
        }
        std::fprintf(fs.record, "%s\n", kReplayHeader);
    }
    return true;
}

void FinishRecording() {
    if (!fs.record) return;
    // An Escape that closed the game belongs to the frame it kept from running.
    if (fs.escapePressed) {
        FrameInput last{};
        last.tickStep = 0;
        last.keys = kKeyEscape;
        WriteRecordLine(last);
    }
    std::fclose(fs.record);
    fs.record = nullptr;
}

void PlatformNoteEscape() {
    if (fs.record) fs.escapePressed = true;
}

void PlatformNoteTickReading(uint32_t now) {
    if (fs.record && fs.awaitingFirstReading) {
        fs.sampled.tickStep = now - fs.lastReading;
        fs.awaitingFirstReading = false;
    }
    fs.lastReading = now;
}

void PlatformFrameBegins() {
    if (fs.record) {
        SampleRealKeys();
        fs.awaitingFirstReading = true;
    }
    if (Scripted()) {
        const uint32_t step = CurrentFrameInput().tickStep;
        HeadlessAdvanceTick(step);
        if (!PlatformHeadless()) {
            // In a window a replay keeps the pace it was recorded at.
            fs.replayElapsedMs += step;
            std::this_thread::sleep_until(fs.replayStart +
                                          std::chrono::milliseconds(fs.replayElapsedMs));
        }
    }
}

void PlatformEndFrame() {
    if (fs.record) WriteRecordLine(fs.sampled);
    if (PlatformHeadless() && !Scripted()) HeadlessAdvanceTick(HeadlessNextDefaultStep());
    AudioAdvanceToClock(); // without a sound device the mix follows the clock
    fs.frame++;
    if (!fs.script.empty()) PostScriptedKeyPresses();
    if (platformOptions.frames >= 0 && fs.frame >= platformOptions.frames && !fs.closePosted &&
        fs.closeTarget) {
        fs.closePosted = true;
        PostMessage(fs.closeTarget, WM_CLOSE, 0, 0);
    }
}

void HeadlessReset() {
    if (fs.record) std::fclose(fs.record);
    fs = FrameState{};
    ResetWindowState();
    ResetDisplayState();
    ResetSurfaceState();
    ResetTextState();
    ResetAudioState();
    ResetMciState();
    ResetInputState();
    ResetHoldState();
    ResetSettingsState();
    ClearFaults();
}
