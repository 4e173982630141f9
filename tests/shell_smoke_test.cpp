// The whole program on the headless backend runs frames and closes with exit code 1.
#include <gtest/gtest.h>
#include "platform/headless.h"
#include "platform/options.h"
#include "shell/shell.h"

TEST(ShellSmoke, RunsFramesAndClosesWithExitCodeOne) {
    HeadlessReset();
    platformOptions = PlatformOptions{};
    platformOptions.headless = true;
    platformOptions.frames = 5;
    EXPECT_EQ(WinMain(), 1);
    EXPECT_EQ(HeadlessPresentedFrames(), 5);
}
