// How evenly frames reach the screen: runs the real game in a window with the options given
// (for example --vsync on) and prints the spread of the times between consecutive presents.
//
// usage: wl_frame_spacing [game options]   (bench/frame_spacing.sh runs it under Xvfb)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>
#include "platform/files/datadir.h"
#include "platform/base/options.h"
#include "shell/shell.h"

namespace {
using Clock = std::chrono::steady_clock;
// Lifetime: the run. The moment each frame went to the present step.
std::vector<Clock::time_point> presents;

void NotePresent() { presents.push_back(Clock::now()); }
} // namespace

int main(int argc, char** argv) {
    const int early = ParsePlatformOptions(argc, argv);
    if (early >= 0) return early;
    if (platformOptions.frames < 0) platformOptions.frames = 660;
    LocateGameData();
    presents.reserve(static_cast<size_t>(platformOptions.frames) + 1);
    // Taken right before each present: the scene step before it costs about the same each frame,
    // so these are spaced as the presents are.
    afterSceneHook = NotePresent;
    WinMain();
    // The first second holds the start-up and the loading of the content.
    constexpr size_t kSkip = 60;
    std::vector<double> gaps;
    for (size_t i = kSkip + 1; i < presents.size(); i++)
        gaps.push_back(
            std::chrono::duration<double, std::milli>(presents[i] - presents[i - 1]).count());
    if (gaps.size() < 2) {
        std::fprintf(stderr, "too few frames\n");
        return 1;
    }
    double sum = 0;
    for (double g : gaps)
        sum += g;
    const double mean = sum / static_cast<double>(gaps.size());
    double var = 0;
    for (double g : gaps)
        var += (g - mean) * (g - mean);
    const double sd = std::sqrt(var / static_cast<double>(gaps.size() - 1));
    // A frame shown twice or skipped is a gap far from the mean.
    const auto odd = std::count_if(gaps.begin(), gaps.end(),
                                   [&](double g) { return g > mean * 1.5 || g < mean * 0.5; });
    std::printf(
        "frames %zu  mean %.3f ms  sd %.3f ms  min %.3f  max %.3f  off by half a frame %ld\n",
        gaps.size(), mean, sd, *std::min_element(gaps.begin(), gaps.end()),
        *std::max_element(gaps.begin(), gaps.end()), static_cast<long>(odd));
    return 0;
}
