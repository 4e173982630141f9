// The display device on the headless backend: drivers offered primary first until the game
// stops asking, devices and their capabilities, the one mode it takes (and the pixel layout it
// gives), the primary surface with its back buffer, and the present, which shows the back buffer
// (or reports a lost surface) and ends the frame either way.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/base/faults.h"
#include "platform/base/options.h"
#include "platform/frame/display.h"
#include "platform/headless/controls.h"
#include "platform/run/clock.h"
#include "platform/video/surface.h"
#include "tests/support/headless_start.h"

namespace {

struct Offered {
    int index; // -1: offered with no id, as the primary driver
    std::string description;
};
struct Asking {
    std::vector<Offered> offered;
    size_t stopAfter = 100;
};
int Collect(const DisplayDriverId* id, const char* description, const char* name, void* context) {
    Asking* asking = static_cast<Asking*>(context);
    asking->offered.push_back({id ? static_cast<int>(id->index) : -1, description});
    EXPECT_STREQ(name, "display");
    return asking->offered.size() >= asking->stopAfter ? DDENUMRET_CANCEL : DDENUMRET_OK;
}

class Display : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(StartHeadless()); }
    void TearDown() override {
        ReleaseSurface(primary);
        if (device) ReleaseDisplayDevice(device);
        HeadlessReset();
    }
    // A device on the default driver with the game's mode, its primary surface and back buffer.
    void Open() {
        ASSERT_EQ(CreateDisplayDevice(nullptr, &device), DD_OK);
        ASSERT_EQ(SetCooperativeLevel(device, nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(SetDisplayMode(device, 640, 480, 16), DD_OK);
        ASSERT_EQ(CreatePrimarySurface(device, &primary), DD_OK);
        ASSERT_EQ(GetAttachedBackBuffer(primary, &back), DD_OK);
    }
    static std::vector<uint16_t> Pixels(const Surface* s) {
        std::vector<uint16_t> out;
        for (int32_t y = 0; y < s->height; y++)
            for (int32_t x = 0; x < s->width; x++)
                out.push_back(s->pixels[static_cast<size_t>(y) * (s->pitch / 2) + x]);
        return out;
    }
    DisplayDevice* device = nullptr;
    Surface* primary = nullptr;
    Surface* back = nullptr;
};

TEST_F(Display, DriversAreOfferedPrimaryFirstUntilTheGameStops) {
    HeadlessSetDrivers({{"first", true, true}, {"second", false, true}, {"third", true, false}});
    Asking all;
    EXPECT_EQ(EnumerateDisplayDrivers(Collect, &all), DD_OK);
    ASSERT_EQ(all.offered.size(), 3u);
    EXPECT_EQ(all.offered[0].index, -1);
    EXPECT_EQ(all.offered[0].description, "first");
    EXPECT_EQ(all.offered[1].index, 1);
    EXPECT_EQ(all.offered[1].description, "second");
    EXPECT_EQ(all.offered[2].index, 2);
    Asking two;
    two.stopAfter = 2;
    EnumerateDisplayDrivers(Collect, &two);
    EXPECT_EQ(two.offered.size(), 2u) << "an answer of 0 ends the offers";
    HeadlessSetDrivers({});
    Asking none;
    EXPECT_EQ(EnumerateDisplayDrivers(Collect, &none), DD_OK);
    EXPECT_TRUE(none.offered.empty());
}

TEST_F(Display, EachDriverGivesItsOwnCapabilities) {
    HeadlessSetDrivers({{"3d and textures", true, true},
                        {"3d only", true, false},
                        {"textures only", false, true},
                        {"refuses", true, true, true}});
    const struct {
        uint32_t index;
        bool made;
        uint32_t caps, surfaceCaps;
    } cases[] = {
        {0, true, DDCAPS_3D, DDSCAPS_TEXTURE},
        {1, true, DDCAPS_3D, 0},
        {2, true, 0, DDSCAPS_TEXTURE},
        {3, false, 0, 0},
    };
    std::vector<int> made;
    for (const auto& c : cases) {
        SCOPED_TRACE("driver " + std::to_string(c.index));
        const DisplayDriverId id{c.index};
        DisplayDevice* d = reinterpret_cast<DisplayDevice*>(1);
        const HResult r = CreateDisplayDevice(&id, &d);
        if (!c.made) {
            EXPECT_EQ(r, DDERR_GENERIC);
            EXPECT_EQ(d, nullptr);
            continue;
        }
        ASSERT_EQ(r, DD_OK);
        made.push_back(static_cast<int>(c.index));
        DisplayCaps caps{}, emulation{1, 1, 1};
        ASSERT_EQ(GetDisplayCaps(d, &caps, &emulation), DD_OK);
        EXPECT_EQ(caps.dwCaps, c.caps);
        EXPECT_EQ(caps.ddsCaps, c.surfaceCaps);
        EXPECT_EQ(emulation.dwCaps, 0u);
        EXPECT_EQ(emulation.ddsCaps, 0u);
        ReleaseDisplayDevice(d);
    }
    EXPECT_EQ(HeadlessCreatedDrivers(), made);
    // The failure points of creation and of the capabilities.
    SetFault("DirectDrawCreate", 0, 1);
    EXPECT_EQ(CreateDisplayDevice(nullptr, &device), DDERR_GENERIC);
    ASSERT_EQ(CreateDisplayDevice(nullptr, &device), DD_OK);
    SetFault("GetCaps", 0, 1);
    DisplayCaps caps{};
    EXPECT_EQ(GetDisplayCaps(device, &caps, nullptr), DDERR_GENERIC);
    EXPECT_EQ(GetDisplayCaps(nullptr, &caps, nullptr), DDERR_GENERIC);
    ClearFaults();
}

// Only the game's own mode is taken; it sets the layout of the surfaces made after it, RGB555
// only when a headless run asks for it.
TEST_F(Display, OnlyTheGamesModeIsTakenAndItChoosesThePixelLayout) {
    const struct {
        int32_t width, height, bits;
        bool rgb555;
        HResult result;
    } cases[] = {
        {640, 480, 16, false, DD_OK},         {640, 480, 16, true, DD_OK},
        {640, 480, 32, false, DDERR_GENERIC}, {800, 600, 16, false, DDERR_GENERIC},
        {320, 240, 16, false, DDERR_GENERIC}, {480, 640, 16, false, DDERR_GENERIC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " x " +
                     std::to_string(c.bits) + (c.rgb555 ? " (RGB555)" : ""));
        ASSERT_TRUE(StartHeadless(c.rgb555 ? kStartRgb555 : 0u));
        surfaceLayout = PixelLayout{1, 2, 4};
        DisplayDevice* d = nullptr;
        ASSERT_EQ(CreateDisplayDevice(nullptr, &d), DD_OK);
        EXPECT_EQ(SetDisplayMode(d, c.width, c.height, c.bits), c.result);
        if (c.result == DD_OK) {
            const PixelLayout want = c.rgb555 ? kRgb555 : kRgb565;
            EXPECT_EQ(surfaceLayout.red, want.red);
            EXPECT_EQ(surfaceLayout.green, want.green);
            EXPECT_EQ(surfaceLayout.blue, want.blue);
        } else {
            EXPECT_EQ(surfaceLayout.green, 2) << "a refused mode changes nothing";
        }
        EXPECT_EQ(RestoreDisplayMode(d), DD_OK);
        ReleaseDisplayDevice(d);
    }
    EXPECT_EQ(SetDisplayMode(nullptr, 640, 480, 16), DDERR_GENERIC);
    EXPECT_EQ(RestoreDisplayMode(nullptr), DDERR_GENERIC);
    EXPECT_EQ(SetCooperativeLevel(nullptr, nullptr, DDSCL_NORMAL), DDERR_GENERIC);
    EXPECT_EQ(FlipToGDISurface(nullptr), DDERR_GENERIC);
}

TEST_F(Display, ThePrimarySurfaceHasOneBackBufferOfTheScreensSize) {
    Open();
    ASSERT_NE(primary, nullptr);
    EXPECT_TRUE(primary->isPrimary);
    EXPECT_EQ(back, primary->backBuffer);
    for (const Surface* s :
         {static_cast<const Surface*>(primary), static_cast<const Surface*>(back)}) {
        EXPECT_EQ(s->width, 640);
        EXPECT_EQ(s->height, 480);
    }
    EXPECT_FALSE(back->isPrimary);
    EXPECT_EQ(FlipToGDISurface(device), DD_OK);
    // A plain surface has no back buffer to hand out.
    Surface* plain = CreateOffscreenSurface(8, 8);
    Surface* none = plain;
    EXPECT_EQ(GetAttachedBackBuffer(plain, &none), DDERR_GENERIC);
    EXPECT_EQ(none, nullptr);
    ReleaseSurface(plain);
    SetFault("CreatePrimarySurface", 0, 1);
    Surface* refused = nullptr;
    EXPECT_EQ(CreatePrimarySurface(device, &refused), DDERR_GENERIC);
    EXPECT_EQ(refused, nullptr);
    ClearFaults();
}

// The present shows the back buffer (the headless screen keeps a copy, which the trace's
// checksum reads) and ends the frame: the frame is counted and the clock moves on.
TEST_F(Display, ThePresentShowsTheBackBufferAndEndsTheFrame) {
    Open();
    EXPECT_TRUE(HeadlessScreen().empty()) << "nothing is shown before the first present";
    for (int32_t y = 0; y < 480; y++)
        for (int32_t x = 0; x < 640; x++)
            back->pixels[static_cast<size_t>(y) * (back->pitch / 2) + x] =
                static_cast<uint16_t>(x * 3 + y * 1009);
    ASSERT_EQ(PresentBackBuffer(primary, back), DD_OK);
    EXPECT_EQ(HeadlessPresentedFrames(), 1);
    EXPECT_EQ(HeadlessScreen(), Pixels(back));
    EXPECT_EQ(Pixels(primary), Pixels(back));
    EXPECT_EQ(PlatformFrameNumber(), 1);
    EXPECT_EQ(GetTickCount(), 16u);
}

// A lost surface is not shown, and the present says so; the frame still ends, so that the game's
// time and frame count go on while it restores its surfaces.
TEST_F(Display, ALostSurfaceIsNotShownButTheFrameStillEnds) {
    Open();
    FillSurface(back, Rect{0, 0, 640, 480}, 0x1234);
    ASSERT_EQ(PresentBackBuffer(primary, back), DD_OK);
    const std::vector<uint16_t> shown = HeadlessScreen();
    FillSurface(back, Rect{0, 0, 640, 480}, 0x4321);
    const struct {
        const char* name;
        bool primaryLost, backLost, noPrimary;
        HResult result;
    } cases[] = {
        {"primary lost", true, false, false, DDERR_SURFACELOST},
        {"back buffer lost", false, true, false, DDERR_SURFACELOST},
        {"no primary surface", false, false, true, DDERR_GENERIC},
    };
    int64_t frames = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.primaryLost) MakeSurfaceLost(primary);
        if (c.backLost) MakeSurfaceLost(back);
        EXPECT_EQ(PresentBackBuffer(c.noPrimary ? nullptr : primary, back), c.result);
        frames++;
        EXPECT_EQ(PlatformFrameNumber(), frames);
        EXPECT_EQ(HeadlessPresentedFrames(), 1);
        EXPECT_EQ(HeadlessScreen(), shown);
        RestoreSurface(primary);
        RestoreSurface(back);
    }
    EXPECT_EQ(GetTickCount(), 16u + 17u + 16u + 17u);
}

} // namespace
