// Shared fixture of the scene and setup tests: the real game started headless on the built
// content, its records put back as at process start, scene steps driven one at a time with
// chosen input and frame time, and the music commands recorded at the MCI boundary.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "audio/midi.h"
#include "audio/sound.h"
#include "game/glyph.h"
#include "game/levelmap.h"
#include "game/player.h"
#include "game/scene.h"
#include "game/setup.h"
#include "game/state.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "input/input.h"
#include "platform/base/frame_input.h"
#include "platform/headless/controls.h"
#include "platform/sound/mci.h"
#include "platform/base/options.h"
#include "platform/video/surface.h"
#include "shell/shell.h"
#include "core/records.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"

namespace scene_test {

// The build folder, whose data/ holds the game's content.
inline std::string BuildDir() {
    const char* dir = std::getenv("WL_BUILD_DIR");
    return dir ? dir : "";
}

// A fresh folder whose data/ links to every built content file except those named (file names
// inside data/); the game run there finds everything else. Unique to the test and the process,
// since tests run side by side.
inline std::string ContentWithout(const std::vector<std::string>& missing) {
    namespace fs = std::filesystem;
    const fs::path root = test_folder::Fresh();
    fs::create_directories(root / "data");
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(BuildDir()) / "data")) {
        const std::string file = e.path().filename().string();
        if (std::find(missing.begin(), missing.end(), file) == missing.end())
            fs::create_symlink(e.path(), root / "data" / file);
    }
    return root.string();
}

// Every record that setup, the scenes and the cat's rules write, back at its process-start value,
// so that one process can set the game up more than once.
inline void ResetGameRecords() {
    setupDone = 0;
    currentScene = Title;
    sceneTimer = 0;
    levelIndex = 0;
    currentTrack = 0;
    player = Player{};
    warningSprite = AnimatedSprite{};
    typewriter = Typewriter{};
    countdownAccumulator = 0;
    for (LevelMap& level : LevelMapTable)
        level = LevelMap{};
    musicReplayPending = 0;
    FrameDelta = 0;
    for (ButtonState* s : {&joystickUp, &joystickDown, &joystickLeft, &joystickRight})
        *s = ButtonUp;
    for (ButtonState& s : joystickButtons)
        s = ButtonUp;
    jumpKeyHeld = 0;
    arrowDirection = 0;
    for (int32_t& n : soundSlotStarts)
        n = 0;
}

// The window's close sequence and the jukebox's own cleanup, then the headless services back to
// their start: what ends one game so that the next test can start another.
inline void EndGame() {
    HeadlessOverrideInput(nullptr);
    if (mainWindow) WindowProc(mainWindow, WM_CLOSE, 0, 0);
    mainWindow = nullptr;
    jukebox.CloseAll();
    jukebox.playingTrack = -1;
    HeadlessMciSetSink(nullptr);
    HeadlessReset();
}

inline uint16_t Pixel(int32_t x, int32_t y) {
    return backBuffer->pixels[static_cast<size_t>(y) * (backBuffer->pitch / 2) + x];
}
// The back buffer's pixels inside the rectangle, row by row.
inline std::vector<uint16_t> Region(const Rect& r) {
    std::vector<uint16_t> out;
    for (int32_t y = r.top; y < r.bottom; y++)
        for (int32_t x = r.left; x < r.right; x++)
            out.push_back(Pixel(x, y));
    return out;
}

// A command the jukebox sent and the window it named.
struct SentCommand {
    std::string text;
    WindowHandle window;
};
using Commands = std::vector<std::string>;

// The game started as the program starts it, with a recording MCI sink in place of the
// sequencer (every track opens and counts as playable), and its first scene step run: setup done.
class SceneGame : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(kStartInBuildFolder));
        HeadlessMciSetSink([this](const char* c, char* reply, unsigned size, WindowHandle w) {
            sent.push_back({c, w});
            if (std::string(c).rfind("capability", 0) == 0 && reply && size)
                std::snprintf(reply, size, "true");
            return 0u;
        });
        jukebox.CloseAll();
        jukebox.playingTrack = -1;
        ResetGameRecords();
        ASSERT_TRUE(StartUp());
        HeadlessOverrideInput(&input);
        Step(0);
        ASSERT_EQ(setupDone, 1);
        ASSERT_TRUE(HeadlessMessageBoxes().empty());
        ASSERT_EQ(jukebox.playingTrack, 0);
        sent.clear();
    }
    void TearDown() override { EndGame(); }

    // One scene step of `seconds` with these keys (FrameKey bits) and joystick buttons down, on a
    // cleared back buffer, as the frame loop runs it.
    void Step(float seconds, uint8_t keys = 0, uint16_t buttons = 0) {
        input.keys = keys;
        input.buttons = buttons;
        FrameDelta = seconds;
        ClearBackBuffer();
        UpdateScene(mainWindow);
    }
    // The commands sent since the last clear; every one that names a window names mainWindow.
    Commands Sent() const {
        Commands out;
        for (const SentCommand& s : sent) {
            EXPECT_TRUE(s.window == nullptr || s.window == mainWindow) << s.text;
            out.push_back(s.text);
        }
        return out;
    }

    FrameInput input;
    std::vector<SentCommand> sent;
};

} // namespace scene_test
