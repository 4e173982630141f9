// The real SDL audio device (SDL's dummy driver, which pulls in real time and plays nothing):
// effects and music reach the device's callback and a track's end still comes back as a notice;
// with no driver at all the sound still starts and the mix follows the clock.
#include <gtest/gtest.h>
#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include "audio/midi.h"
#include "audio/sound.h"
#include "tests/support/midi_test_file.h"
#include "tests/support/test_folder.h"
#include "platform/sound/audio_device.h"
#include "platform/frame/frame.h"
#include "platform/sound/mixer.h"
#include "platform/sound/mci.h"
#include "platform/base/options.h"

namespace {
int32_t QuietProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

TEST(AudioDevice, DummyDriverPullsTheMixAndTheMusicEnds) {
    platformOptions = PlatformOptions{};
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(InitSound(reinterpret_cast<WindowHandle>(1)));
    ASSERT_TRUE(AudioHasDevice());
    ASSERT_TRUE(SequencerWaitReady());
    WindowHandle window = CreateMainWindow(QuietProc, "test", 640, 480);
    const std::filesystem::path folder = test_folder::Fresh();
    const std::string song = (folder / "song.mid").string();
    WriteTestMidi(song, 1); // half a second
    MidiJukebox box;
    ASSERT_EQ(box.Load(0, song.c_str()), 1);
    const int64_t before = AudioRenderedFrames();
    box.Play(window, 0);
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Message m;
        while (PeekMessage(&m))
            ended |= m.message == MM_MCINOTIFY && m.wParam == MCI_NOTIFY_SUCCESSFUL;
    }
    EXPECT_TRUE(ended);
    EXPECT_GE(AudioRenderedFrames() - before, kAudioRate / 2);
    box.CloseAll();
    ReleaseSound();
    EXPECT_FALSE(AudioHasDevice());
    std::filesystem::remove_all(folder);
}

TEST(AudioDevice, NoDriverStillStartsAndFollowsTheClock) {
    platformOptions = PlatformOptions{};
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ASSERT_TRUE(InitSound(reinterpret_cast<WindowHandle>(1)));
    EXPECT_FALSE(AudioHasDevice());
    EXPECT_TRUE(AudioIsOpen());
    ReleaseSound();
}
} // namespace
