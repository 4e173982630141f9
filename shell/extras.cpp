// The per-frame extras of the platform's options: trace lines, screenshots and the frame-rate
// meter. None of them changes a game rule; they only look at the game's records.
#include "shell/extras.h"
#include <algorithm>
#include <cstdio>
#include <ctime>
#include "game/player.h"
#include "game/state.h"
#include "core/records.h"
#include "graphics/gditext.h"
#include "graphics/screenshot.h"
#include "platform/files/datadir.h"
#include "platform/run/clock.h"
#include "platform/frame/display.h"
#include "platform/base/options.h"
#include "editor/editor.h"
#include "game/levelpack.h"
#include "shell/overlay.h"
#include "shell/shell.h"

namespace {
// Lifetime: the process. What the previous frame left, to see scene changes.
struct ExtrasState {
    // Starting at Title means that a run whose first frame is on the title writes no scene change.
    int32_t sceneBefore = Title;
    // A scene change is traced with this level, the one of the frame before, even if the step that
    // changed the scene also moved on to another level.
    int32_t levelBefore = 0;
    bool screenshotRequested = false;
};
ExtrasState extras;

// How an attempt ended, in the order the interlude picks its picture.
const char* Outcome() {
    // The order decides when several hold. A score above the target is an overshoot even with no
    // time left, and an exact score of 50 of 50 with timeLeft 0 is "timeup", not "cleared". A
    // score of 0 never clears, even against a target of 0.
    if (player.score > player.target) return "overshot";
    if (player.timeLeft <= 0) return "timeup";
    if (player.score == player.target && player.score != 0) return "cleared";
    return "fell";
}
} // namespace

const char* SceneName(int32_t scene) {
    switch (scene) {
    case Title:
        return "Title";
    case Playing:
        return "Playing";
    case Interlude:
        return "Interlude";
    case Ending1:
        return "Ending1";
    case Ending2:
        return "Ending2";
    case Ending3:
        return "Ending3";
    default:
        return "Unknown";
    }
}

std::string SceneChangeLine(int64_t frame, int32_t from, int32_t to, int32_t level) {
    char line[256];
    // Only this change carries an outcome word, as in "Playing->Interlude level 2 cleared lives
    // 3"; others go straight from the level to the lives. The scenes and level come from the
    // caller, but the player's values are read at the time of the call.
    const bool attemptEnd = from == Playing && to == Interlude;
    std::snprintf(
        line, sizeof line, "frame %lld %s->%s level %d%s%s lives %d score %d target %d time %d",
        static_cast<long long>(frame), SceneName(from), SceneName(to), level, attemptEnd ? " " : "",
        attemptEnd ? Outcome() : "", player.lives, player.score, player.target, player.timeLeft);
    return line;
}

std::string PlayingFrameLine(int64_t frame) {
    char line[512];
    // The floating-point fields are fixed to three decimals, and FrameDelta is scaled by 1000, so
    // 0.016 prints as 16.
    std::snprintf(line, sizeof line,
                  "frame %lld frameDelta=%g x=%d y=%d velocityY=%.3f charge=%d jumpsUsed=%d "
                  "maxJumps=%d maxCharge=%d bounce=%.3f score=%d timeLeft=%d scrollX=%d "
                  "scrollY=%d animation=%d lives=%d",
                  static_cast<long long>(frame), static_cast<double>(FrameDelta * 1000), player.x,
                  player.y, static_cast<double>(player.velocityY), player.charge, player.jumpsUsed,
                  player.maxJumps, player.maxCharge, static_cast<double>(player.bounce),
                  player.score, player.timeLeft, player.scrollX, player.scrollY, player.animation,
                  player.lives);
    return line;
}

void RequestScreenshot() { extras.screenshotRequested = true; }

std::string SavePlayerScreenshot() {
    const std::string folder = PlayerScreenshotFolder();
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    if (folder.empty() || !localtime_r(&now, &t)) {
        std::fprintf(stderr, "whiskerleap: screenshot not saved: no pictures folder\n");
        return "";
    }
    std::string saved;
    // std::tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2.
    const std::string name = DatedScreenshotName(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                                                 t.tm_hour, t.tm_min, t.tm_sec);
    if (!SaveScreenshotFile(folder + name, &saved)) return "";
    // The notice shows the name from saved, the path actually written, not the name asked for.
    // With no '/' in it, npos + 1 wraps to 0 and the whole string is shown.
    NoteScreenshotSaved(saved.substr(saved.find_last_of('/') + 1));
    return saved;
}

// The order matters: the trace compares with the previous frame before that record is replaced,
// and screenshots are taken after the pack's name is drawn but before the frame rate is.
void RunFrameExtras() {
    const int64_t frame = PlatformFrameNumber();
    if (platformOptions.trace > 0) {
        if (currentScene != extras.sceneBefore)
            std::printf("%s\n",
                        SceneChangeLine(frame, extras.sceneBefore, currentScene, extras.levelBefore)
                            .c_str());
        // Tests the scene before the step, so the frame that leaves Playing still gets its line
        // and the frame that enters it does not.
        if (platformOptions.trace > 1 && extras.sceneBefore == Playing)
            std::printf("%s\n", PlayingFrameLine(frame).c_str());
    }
    // Kept up to date with the trace off as well, and only after the trace has read the old
    // values.
    extras.sceneBefore = currentScene;
    extras.levelBefore = levelIndex;
    if (!EditorOpen()) DrawLevelPackName();
    const auto& at = platformOptions.screenshotAt;
    if (std::find(at.begin(), at.end(), frame) != at.end()) {
        char name[64];
        // Padded to six digits so that the files sort in frame order: frame 42 gives
        // frame-000042.bmp.
        std::snprintf(name, sizeof name, "frame-%06lld.bmp", static_cast<long long>(frame));
        SaveScreenshotFile(ScreenshotFolder() + name);
    }
    if (extras.screenshotRequested) {
        // Cleared before the attempt, so one request makes one try, and a failed save is not
        // repeated on every later frame.
        extras.screenshotRequested = false;
        SavePlayerScreenshot();
    }
    if (platformOptions.showFps) DrawFrameRate();
}

void PrintEndOfRun() {
    // FNV-1a over the pixels of the last frame that reached the screen.
    uint32_t hash = 2166136261u;
    for (uint16_t pixel : HeadlessScreen()) {
        // The low byte goes in first, then the high one: pixel 0x1234 feeds 0x34 and then 0x12,
        // whatever the machine's byte order. With no pixels the start value itself is printed,
        // 811c9dc5.
        hash = (hash ^ (pixel & 0xFF)) * 16777619u;
        hash = (hash ^ (pixel >> 8)) * 16777619u;
    }
    std::printf("end frames %lld checksum %08x\n", static_cast<long long>(PlatformFrameNumber()),
                hash);
}
