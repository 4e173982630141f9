// The soak's input generator: plays the real game headless with seeded random input biased to
// make progress, and writes what it played as a replay file, plus the scene changes it saw, so
// that bench/soak.sh can play the same run in the sanitized game and compare the traces.
//
// usage: wl_soak_input GAME_FOLDER OUT_REPLAY FRAMES SEED [PLANNED_REPLAY]
//   GAME_FOLDER holds data/. PLANNED_REPLAY (a planner's whole-game replay) is played first,
//   without its closing Escape: it clears the four levels and passes the ending; the rest is
//   random. The scene changes go to standard output in the game's --trace form.
//
// The random input only knows the scene: in play it mostly walks right and charges and
// releases jumps, sometimes walks left or stands; elsewhere it mostly holds Shift to move on.
// A planned route cannot be spliced in later, because every jump draws from the game's random
// generator, so a route only holds from the generator state it was planned at.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#include "game/player.h"
#include "game/state.h"
#include "platform/headless/controls.h"
#include "platform/run/clock.h"
#include "platform/base/options.h"
#include "platform/files/replay.h"
#include "shell/extras.h"
#include "shell/shell.h"

namespace {
constexpr uint32_t kStep = 17; // milliseconds a frame, as the planner plays

// A small fixed generator (xorshift32): the same stream from the same seed everywhere.
struct Rng {
    uint32_t s;
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // lo..hi inclusive.
    int Range(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }
    bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }
};

// What the player is doing in play: a walk of some frames, and a jump cycle (wait, then charge,
// then release) running beside it. Some walks use the gamepad instead of the keyboard.
struct PlayPlan {
    int walkLeft = 0;   // frames left in this walk
    int direction = 0;  // 1 right, -1 left, 0 stand
    bool pad = false;   // stick and button 0 instead of arrows and Shift
    int waitLeft = 0;   // frames before the next charge
    int chargeLeft = 0; // frames of charge left
};

FrameInput PlayInput(Rng& rng, PlayPlan& p) {
    if (p.walkLeft <= 0) {
        const int pick = rng.Range(0, 99);
        p.direction = pick < 70 ? 1 : pick < 85 ? -1 : 0;
        p.walkLeft = rng.Range(10, 90);
        p.pad = rng.Chance(20);
    }
    p.walkLeft--;
    bool charging = false;
    if (p.chargeLeft > 0) {
        p.chargeLeft--;
        charging = true;
        if (p.chargeLeft == 0) p.waitLeft = rng.Range(1, 40);
    } else if (p.waitLeft > 0) {
        p.waitLeft--;
    } else {
        // Short charges fall under the jump's threshold: they exercise the release path too.
        p.chargeLeft = rng.Range(3, 45);
        charging = true;
    }
    FrameInput in;
    in.tickStep = kStep;
    if (p.pad) {
        in.joyX = p.direction * 1000;
        if (charging) in.buttons = 1;
    } else {
        if (p.direction > 0) in.keys |= kKeyRight;
        if (p.direction < 0) in.keys |= kKeyLeft;
        if (charging) in.keys |= kKeyShift;
    }
    return in;
}

// Outside play: Shift most of the time, so the timed gates open; now and then nothing, so a
// gate also finds the control up.
FrameInput SceneInput(Rng& rng) {
    FrameInput in;
    in.tickStep = kStep;
    if (rng.Chance(85)) in.keys = kKeyShift;
    return in;
}

bool ReadPlanned(const char* path, std::vector<FrameInput>* frames) {
    std::string error;
    if (!ReadReplayFile(path, frames, &error)) {
        std::fprintf(stderr, "wl_soak_input: %s: %s\n", path, error.c_str());
        return false;
    }
    // The planner ends its replays with Escape, which would close the game.
    while (!frames->empty() && (frames->back().keys & kKeyEscape))
        frames->pop_back();
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: wl_soak_input GAME_FOLDER OUT_REPLAY FRAMES SEED [PLANNED_REPLAY]\n");
        return 2;
    }
    const std::string outPath = argv[2];
    const long long frames = std::atoll(argv[3]);
    Rng rng{static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)) | 1u};
    std::vector<FrameInput> planned;
    if (argc == 6 && !ReadPlanned(argv[5], &planned)) return 1;
    ReplayWriter out;
    std::string error;
    if (!out.Open(outPath, &error)) {
        std::fprintf(stderr, "%s: %s\n", outPath.c_str(), error.c_str());
        return 1;
    }
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    platformOptions.headless = true;
    HeadlessReset();
    if (!StartUp()) return 1;

    PlayPlan plan;
    int32_t sceneBefore = currentScene, levelBefore = levelIndex;
    long long changes = 0;
    for (long long i = 0; i < frames; i++) {
        FrameInput in;
        if (i < static_cast<long long>(planned.size()))
            in = planned[i];
        else if (currentScene == Playing)
            in = PlayInput(rng, plan);
        else
            in = SceneInput(rng);
        if (currentScene != Playing) plan = PlayPlan{};
        HeadlessOverrideInput(&in);
        const bool running = RunUntilNextFrame();
        HeadlessOverrideInput(nullptr);
        out.Write(in);
        if (!running) {
            std::fprintf(stderr, "wl_soak_input: the game closed at frame %lld\n", i);
            return 1;
        }
        if (currentScene != sceneBefore) {
            std::printf("%s\n", SceneChangeLine(PlatformFrameNumber() - 1, sceneBefore,
                                                currentScene, levelBefore)
                                    .c_str());
            changes++;
        }
        sceneBefore = currentScene;
        levelBefore = levelIndex;
    }
    if (!out.Close()) {
        std::fprintf(stderr, "wl_soak_input: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::fprintf(stderr,
                 "wl_soak_input: %lld frames, %lld scene changes, %zu planned frames first\n",
                 frames, changes, planned.size());
    return 0;
}
