// Bindings on the headless backend: the game's key table and joystick record through the
// player's bindings, key presses routed to the game (F1 and Start doing nothing on the bare
// platform, with no settings screen registered), volumes and the held game in the mixer, and a
// recording made with rebound keys that plays the same under other bindings.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/input/bindings.h"
#include "platform/run/clock.h"
#include "platform/frame/frame.h"
#include "platform/headless/controls.h"
#include "platform/run/hold.h"
#include "platform/backend/input_backend.h"
#include "platform/sound/mixer.h"
#include "platform/frame/recorder.h"
#include "platform/settings/settings.h"
#include "core/random.h"
#include "shell/extras.h"
#include "tests/support/scene_support.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"

namespace {
namespace fs = std::filesystem;
using scene_test::BuildDir;

constexpr int kKeyF12 = VK_F12;

class Bindings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        folder = test_folder::Fresh();
    }
    void TearDown() override {
        fs::remove_all(folder);
        HeadlessReset();
        platformOptions = PlatformOptions{};
    }
    // The messages waiting in the queue, taken off it.
    static std::vector<uintptr_t> QueuedKeys() {
        std::vector<uintptr_t> keys;
        Message m;
        while (HeadlessPendingMessages() > 0 && PeekMessage(&m))
            if (m.message == WM_KEYDOWN) keys.push_back(m.wParam);
        return keys;
    }
    fs::path folder;
};

TEST_F(Bindings, KeyTableFollowsTheBoundKeys) {
    const struct {
        const char* name;
        int control;
        int keys[2];
        std::vector<int> down;     // keys held on the keyboard
        std::vector<int> gameDown; // what the game's table then shows among its control keys
    } cases[] = {
        {"defaults", -1, {}, {VK_SHIFT, VK_RIGHT}, {VK_SHIFT, VK_RIGHT}},
        {"jump on Z", kBindJump, {'Z', 0}, {'Z'}, {VK_SHIFT}},
        {"jump on Z leaves Shift nothing", kBindJump, {'Z', 0}, {VK_SHIFT}, {}},
        {"second key", kBindJump, {'Z', ' '}, {' '}, {VK_SHIFT}},
        {"right on D", kBindRight, {'D', 0}, {'D', VK_RIGHT}, {VK_RIGHT}},
        {"left on the right arrow", kBindLeft, {VK_RIGHT, 0}, {VK_RIGHT}, {VK_LEFT, VK_RIGHT}},
        {"no key for quit", kBindQuit, {0, 0}, {VK_ESCAPE}, {}},
    };
    constexpr int kControlKeys[] = {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN, VK_SHIFT, VK_ESCAPE};
    for (const auto& c : cases) {
        playerSettings = Settings{};
        if (c.control >= 0) {
            playerSettings.keys[c.control][0] = c.keys[0];
            playerSettings.keys[c.control][1] = c.keys[1];
        }
        uint8_t keyboard[256] = {}, game[256];
        for (int k : c.down)
            keyboard[k] = 0x80;
        BindKeyboard(keyboard, game);
        for (int k : kControlKeys) {
            const bool expected =
                std::find(c.gameDown.begin(), c.gameDown.end(), k) != c.gameDown.end();
            EXPECT_EQ(game[k] == 0x80, expected) << c.name << ", key " << k;
        }
        for (int k : c.down) {
            if (std::find(std::begin(kControlKeys), std::end(kControlKeys), k) ==
                std::end(kControlKeys)) {
                EXPECT_EQ(game[k], 0x80) << c.name << ": other keys pass through";
            }
        }
    }
}

TEST_F(Bindings, PadReadFollowsTheBoundButtons) {
    auto sample = [](int x, int y, std::vector<int> buttons) {
        JoystickSample s{};
        s.axisMin = -32768;
        s.axisMax = 32767;
        s.axes[0] = x;
        s.axes[1] = y;
        s.axes[3] = 1234;
        for (int b : buttons)
            s.buttons[b] = 0x80;
        return s;
    };
    const struct {
        const char* name;
        int jump, right, left, up;
        JoystickSample in;
        int x, y;     // axes after binding
        bool button0; // jump as the game reads it
    } cases[] = {
        {"defaults keep the read", 0, kPadRight, kPadLeft, kPadUp, sample(-5000, 300, {0, 3}),
         -5000, 300, true},
        {"jump on X", 2, kPadRight, kPadLeft, kPadUp, sample(0, 0, {2}), 0, 0, true},
        {"jump on X ignores A", 2, kPadRight, kPadLeft, kPadUp, sample(0, 0, {0}), 0, 0, false},
        {"jump on the stick's up", kPadUp, kPadRight, kPadLeft, kPadUp, sample(0, -30000, {}), 0,
         -30000, true},
        {"right on RB", 0, 5, kPadLeft, kPadUp, sample(0, 0, {5}), 32767, 0, false},
        {"right on RB, stick left", 0, 5, kPadLeft, kPadUp, sample(-20000, 0, {}), -32768, 0,
         false},
        {"right on RB and stick left cancel", 0, 5, kPadLeft, kPadUp, sample(-20000, 0, {5}), 0, 0,
         false},
        {"no pad for jump", kNoPad, kPadRight, kPadLeft, kPadUp, sample(0, 0, {0}), 0, 0, false},
        {"up on Y", 0, kPadRight, kPadLeft, 3, sample(0, 0, {3}), 0, -32768, false},
    };
    for (const auto& c : cases) {
        playerSettings = Settings{};
        playerSettings.pad[kBindJump] = c.jump;
        playerSettings.pad[kBindRight] = c.right;
        playerSettings.pad[kBindLeft] = c.left;
        playerSettings.pad[kBindUp] = c.up;
        JoystickSample s = c.in;
        BindPadSample(&s);
        EXPECT_EQ(s.axes[0], c.x) << c.name;
        EXPECT_EQ(s.axes[1], c.y) << c.name;
        EXPECT_EQ(s.buttons[0] != 0, c.button0) << c.name;
        EXPECT_EQ(s.axes[3], 1234) << c.name << ": other axes pass through";
        EXPECT_EQ(s.buttons[3], c.in.buttons[3]) << c.name;
    }
}

TEST_F(Bindings, KeyPressesReachTheGameAsTheirControls) {
    playerSettings.keys[kBindQuit][0] = 'Q';
    playerSettings.keys[kBindJump][0] = 'Z';
    PlatformKeyPressed('Q', false);
    PlatformKeyPressed(VK_ESCAPE, false); // no longer Quit's key: nothing
    PlatformKeyPressed('Z', false);
    PlatformKeyPressed(VK_SHIFT, false);
    PlatformKeyPressed(kKeyF12, false); // not a control: as it is
    PlatformKeyPressed(kKeyF12, true);  // the keyboard's own repeat: dropped
    EXPECT_EQ(QueuedKeys(), (std::vector<uintptr_t>{VK_ESCAPE, VK_SHIFT, kKeyF12}));

    // A pad input bound to Quit quits.
    playerSettings.pad[kBindQuit] = 6;
    PlatformPadPressed(6);
    PlatformPadPressed(0);
    EXPECT_EQ(QueuedKeys(), (std::vector<uintptr_t>{VK_ESCAPE}));
}

TEST_F(Bindings, F1AndStartDoNothingWithNoSettingsScreen) {
    PlatformKeyPressed(kKeyF1, false);
    PlatformPadPressed(kPadButtonStart);
    EXPECT_FALSE(GameHeld());
    EXPECT_TRUE(QueuedKeys().empty()) << "neither reaches the game";
    // A hold for the screen with no screen registered leaves the keys to the game.
    SetGameHeld(kHoldSettings, true);
    PlatformKeyPressed(VK_ESCAPE, false);
    SetGameHeld(kHoldSettings, false);
    EXPECT_EQ(QueuedKeys(), (std::vector<uintptr_t>{VK_ESCAPE}));
}

TEST_F(Bindings, VolumesScaleEffectsAndMusicInTheMixer) {
    Voice* v = nullptr;
    ASSERT_EQ(CreateVoice(PcmFormat{1, 44100, 16}, 4410 * 2, &v), DD_OK);
    void *a, *b;
    uint32_t na, nb;
    ASSERT_EQ(LockVoice(v, &a, &na, &b, &nb), DD_OK);
    for (uint32_t i = 0; i < na / 2; i++)
        static_cast<int16_t*>(a)[i] = 10000;
    ASSERT_EQ(UnlockVoice(v, a, na, b, nb), DD_OK);
    AudioSetMusicRenderer([](int16_t* out, int frames) {
        for (int i = 0; i < frames * 2; i++)
            out[i] = 8000;
    });
    const struct {
        int music, effects, expected;
    } cases[] = {{100, 100, 18000}, {100, 50, 13000}, {25, 100, 12000}, {0, 0, 0}, {0, 33, 3300}};
    for (const auto& c : cases) {
        AudioSetVolumes(c.music, c.effects);
        ASSERT_EQ(SetVoicePosition(v, 0), DD_OK);
        ASSERT_EQ(PlayVoice(v), DD_OK);
        int16_t out[2 * 64];
        AudioRender(out, 64);
        EXPECT_EQ(out[0], c.expected) << c.music << " " << c.effects;
        EXPECT_EQ(out[127], c.expected) << c.music << " " << c.effects;
    }

    // A held game is silent and its voice stands still until the hold ends.
    AudioSetVolumes(100, 100);
    ASSERT_EQ(SetVoicePosition(v, 0), DD_OK);
    SetGameHeld(kHoldSettings, true);
    const int64_t before = AudioRenderedFrames();
    int16_t out[2 * 4000];
    AudioRender(out, 4000);
    EXPECT_TRUE(std::all_of(std::begin(out), std::end(out), [](int16_t x) { return x == 0; }));
    EXPECT_EQ(AudioRenderedFrames(), before);
    SetGameHeld(kHoldSettings, false);
    AudioRender(out, 4000);
    EXPECT_EQ(out[7999], 18000) << "the voice goes on from where it stood";
    AudioRender(out, 4000);
    EXPECT_EQ(out[7999], 8000) << "then it has played its 4410 frames";
    AudioSetMusicRenderer(nullptr);
    ReleaseVoice(v);
}

// The whole game on the headless backend, its input recorded from the backend's keyboard
// through bindings (jump on Z, right on D), then replayed with other bindings: the cat moves and
// jumps with the new keys, and the replay gives the same frames.
class BoundRecording : public Bindings {
  protected:
    void SetUp() override {
        Bindings::SetUp();
        ASSERT_EQ(chdir(BuildDir().c_str()), 0) << "WL_BUILD_DIR";
    }
    void TearDown() override {
        HeadlessSetDeviceKeys(std::vector<uint8_t>(256, 0).data());
        HeadlessSetDeviceTouch(0);
        byTouch = false;
        Bindings::TearDown();
    }
    // The keyboard during a frame: Z through the title and the interlude (charging a jump on
    // arrival), D to walk, Z again to charge the second jump; Shift and the right arrow, no
    // longer bound, held after that.
    // By touch, the same play on the screen's buttons: jump, then right, then jump again.
    static void SetKeyboardFor(int64_t frame) {
        if (byTouch) {
            uint8_t touch = 0;
            if (frame < 30 || (frame >= 90 && frame < 120)) touch |= kTouchJump;
            if (frame >= 40 && frame < 90) touch |= kTouchRight;
            HeadlessSetDeviceTouch(touch);
            return;
        }
        uint8_t keys[256] = {};
        if (frame < 30 || (frame >= 90 && frame < 120)) keys[static_cast<uint8_t>('Z')] = 0x80;
        if (frame >= 40 && frame < 90) keys[static_cast<uint8_t>('D')] = 0x80;
        if (frame >= 130 && frame < 150) keys[VK_SHIFT] = keys[VK_RIGHT] = 0x80;
        HeadlessSetDeviceKeys(keys);
    }
    static inline bool byTouch = false;
    // Runs the game for `frames` frames; returns each Playing frame's trace line.
    static std::vector<std::string> Run(int frames) {
        static std::vector<std::string>* lines;
        std::vector<std::string> out;
        lines = &out;
        platformOptions.frames = frames;
        scene_test::ResetGameRecords();
        gameRandom = RandomState{}; // every run of the program starts the sequence afresh
        jukebox.CloseAll();
        jukebox.playingTrack = -1;
        HeadlessMciSetSink([](const char* c, char* reply, unsigned size, WindowHandle) {
            if (std::string(c).rfind("capability", 0) == 0 && reply && size)
                std::snprintf(reply, size, "true");
            return 0u;
        });
        EXPECT_TRUE(StartReplayAndRecord());
        SetKeyboardFor(0);
        afterSceneHook = [] {
            const int64_t frame = PlatformFrameNumber();
            if (currentScene == Playing) lines->push_back(PlayingFrameLine(frame));
            SetKeyboardFor(frame + 1);
        };
        EXPECT_EQ(WinMain(), 1);
        afterSceneHook = nullptr;
        FinishRecording();
        mainWindow = nullptr;
        jukebox.CloseAll();
        jukebox.playingTrack = -1;
        HeadlessMciSetSink(nullptr);
        return out;
    }
};

TEST_F(BoundRecording, ReboundKeysMoveTheCatAndTheReplayPlaysTheSame) {
    const std::string replay = (folder / "bound.replay").string();
    playerSettings.keys[kBindJump][0] = 'Z';
    playerSettings.keys[kBindRight][0] = 'D';
    platformOptions.recordFile = replay;
    const std::vector<std::string> recorded = Run(200);
    std::ifstream in(replay);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 201u);
    ASSERT_EQ(currentScene, Playing) << "the first frame's input: " << lines[1];
    ASSERT_GT(recorded.size(), 150u);

    // The cat walked right with D and jumped twice with Z; Shift and the arrow did nothing.
    auto field = [](const std::string& line, const std::string& name) {
        const size_t at = line.find(" " + name + "=");
        return std::stoi(line.substr(at + name.size() + 2));
    };
    const std::string& first = recorded.front();
    const std::string& last = recorded.back();
    EXPECT_GT(field(last, "x"), field(first, "x") + 50) << first << "\n" << last;
    int jumps = 0, chargeWithShift = 0;
    for (size_t i = 1; i < recorded.size(); i++) {
        const int before = field(recorded[i - 1], "velocityY"),
                  after = field(recorded[i], "velocityY");
        jumps += before >= 0 && after < 0;
        const int frame = std::stoi(recorded[i].substr(6));
        if (frame > 130 && frame < 150) chargeWithShift += field(recorded[i], "charge") > 0;
    }
    EXPECT_EQ(jumps, 2);
    EXPECT_EQ(chargeWithShift, 0) << "Shift is no longer the jump key";

    // The file holds the controls: Shift (jump) and Right, never the keys that made them.
    EXPECT_EQ(lines[1].substr(lines[1].find(' ') + 1, 6), "S-----");
    EXPECT_EQ(lines[51].substr(lines[51].find(' ') + 1, 6), "--R---");
    EXPECT_EQ(lines[141].substr(lines[141].find(' ') + 1, 6), "------");

    // Played back under other bindings (and the defaults), the frames are the same.
    for (int round = 0; round < 2; round++) {
        ASSERT_TRUE(StartHeadless());
        platformOptions.replayFile = replay;
        if (round == 0) {
            playerSettings.keys[kBindJump][0] = 'X';
            playerSettings.keys[kBindRight][0] = VK_LEFT;
            playerSettings.pad[kBindJump] = 3;
        }
        const std::vector<std::string> replayed = Run(200);
        ASSERT_EQ(replayed.size(), recorded.size()) << "round " << round;
        for (size_t i = 0; i < recorded.size(); i++)
            ASSERT_EQ(replayed[i], recorded[i]) << "round " << round;
    }
}

// The touch buttons are controls, as bound keys are: a recording made by touch holds Shift
// (jump) and Right, whatever keys are bound, and plays the same as the run it recorded.
TEST_F(BoundRecording, TouchButtonsAreRecordedAsTheControlsAndPlayTheSame) {
    const std::string replay = (folder / "touch.replay").string();
    playerSettings.keys[kBindJump][0] = 'Z'; // touch does not care what the keys are
    platformOptions.recordFile = replay;
    byTouch = true;
    const std::vector<std::string> recorded = Run(200);
    std::ifstream in(replay);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 201u);
    ASSERT_GT(recorded.size(), 150u) << "jump by touch left the title and the interlude";
    auto keysOf = [&](int line) { return lines[line].substr(lines[line].find(' ') + 1, 6); };
    EXPECT_EQ(keysOf(1), "S-----");
    EXPECT_EQ(keysOf(51), "--R---");
    EXPECT_EQ(keysOf(101), "S-----");
    EXPECT_EQ(keysOf(141), "------");
    auto x = [](const std::string& line) { return std::stoi(line.substr(line.find(" x=") + 3)); };
    EXPECT_GT(x(recorded.back()), x(recorded.front()) + 50) << "right by touch walked the cat";

    HeadlessReset();
    platformOptions = PlatformOptions{};
    platformOptions.headless = true;
    platformOptions.replayFile = replay;
    byTouch = false;
    HeadlessSetDeviceTouch(0);
    const std::vector<std::string> replayed = Run(200);
    EXPECT_EQ(replayed, recorded);
}

} // namespace
