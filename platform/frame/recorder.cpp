// The recorder behind --record and --replay: a recorded frame reads the real devices once and
// hands that sample to every input read of the frame, so that its replay reproduces the run.
#include "platform/frame/recorder.h"
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>
#include "platform/run/clock.h"
#include "platform/controls.h"
#include "platform/input/input.h"
#include "platform/base/options.h"
#include "platform/files/file_identity.h"
#include "platform/files/replay.h"

namespace {
using Clock = std::chrono::steady_clock;

// Lifetime: the process; ResetRecorderState puts it back for the next test.
struct RecorderState {
    bool escapePressed = false; // between frames; it belongs to the frame the close prevents
    // Replaying in a window: when the replay started, to keep the recorded pace.
    Clock::time_point replayStart{};
    uint64_t replayElapsedMs = 0;
};
RecorderState rs;
ReplayWriter record;

} // namespace

bool StartReplayAndRecord() {
    if (!platformOptions.replayFile.empty()) {
        std::string error;
        std::vector<FrameInput> frames;
        if (!ReadReplayFile(platformOptions.replayFile, &frames, &error)) {
            std::fprintf(stderr, "whiskerleap: replay %s: %s\n", platformOptions.replayFile.c_str(),
                         error.c_str());
            return false;
        }
        ClockSetScript(frames);
        rs.replayStart = Clock::now();
    }
    if (!platformOptions.recordFile.empty()) {
        // Opening the record file empties it: it must not be the replay being played.
        if (!platformOptions.replayFile.empty() &&
            SameFile(platformOptions.recordFile, platformOptions.replayFile)) {
            std::fprintf(stderr,
                         "whiskerleap: --record %s names the file --replay plays; record to "
                         "another file\n",
                         platformOptions.recordFile.c_str());
            return false;
        }
        std::string error;
        if (!record.Open(platformOptions.recordFile, &error)) {
            std::fprintf(stderr, "whiskerleap: cannot write %s: %s\n",
                         platformOptions.recordFile.c_str(), error.c_str());
            return false;
        }
        ClockSampleDevices(true);
    }
    return true;
}

bool FinishRecording() {
    if (!record.IsOpen()) return true;
    // An Escape that closed the game belongs to the frame it kept from running; a replayed
    // one keeps the line that carried it.
    if (rs.escapePressed) {
        FrameInput last{};
        last.tickStep = 0;
        if (ClockScripted()) last = CurrentFrameInput();
        last.keys |= kKeyEscape;
        record.Write(last);
    }
    const bool ok = record.Close();
    ClockSampleDevices(false);
    return ok;
}

void RecorderNoteEscape() {
    if (record.IsOpen()) rs.escapePressed = true;
}

void RecorderFrameBegins() {
    if (!record.IsOpen()) return;
    FrameInput devices;
    SampleRealInput(&devices);
    devices.keys &= static_cast<uint8_t>(~kKeyEscape);
    ClockBeginSampledFrame(devices);
}

void RecorderNotePause(uint32_t ms) { rs.replayStart += std::chrono::milliseconds(ms); }

void RecorderKeepPace(uint32_t step) {
    rs.replayElapsedMs += step;
    std::this_thread::sleep_until(rs.replayStart + std::chrono::milliseconds(rs.replayElapsedMs));
}

void RecorderFrameEnds() {
    // A replayed frame is recorded as it was replayed: what the frame saw.
    if (record.IsOpen()) record.Write(ClockScripted() ? CurrentFrameInput() : ClockSampledFrame());
}

void ResetRecorderState() {
    record.Close();
    ClockSampleDevices(false);
    rs = RecorderState{};
}
