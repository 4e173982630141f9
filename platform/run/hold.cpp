// The game-held switch and what is shown while it is set: the last frame dimmed, under the
// settings screen or a "paused" line.
#include "platform/run/hold.h"
#include <atomic>
#include <cstring>
#include <vector>
#include "platform/backend/backend.h"
#include "platform/controls.h"
#include "platform/base/options.h"
#include "platform/video/text.h"

namespace {
// Lifetime: the process. The reasons are read by the mixing thread as well.
struct HoldState {
    std::atomic<uint32_t> reasons{0};
    uint32_t heldSince = 0;          // real tick when the current hold began
    uint32_t heldTotal = 0;          // real milliseconds of the holds before it
    std::vector<uint16_t> lastFrame; // 640 x 480, rows packed
    PixelLayout layout = kRgb565;
    Surface* shown = nullptr; // what a held pass presents
    HeldPainter painters[32] = {};
};
HoldState& Hs() {
    static HoldState* s = new HoldState;
    return *s;
}

uint32_t RealTicks() { return PlatformHeadless() ? 0 : BackendTicks(); }

// Each channel at a quarter of its brightness: shifted down, with the bits that crossed into
// the next channel masked off.
uint16_t DimMask(const PixelLayout& l) {
    return static_cast<uint16_t>(((l.red >> 2) & l.red) | ((l.green >> 2) & l.green) |
                                 ((l.blue >> 2) & l.blue));
}

void Compose(Surface* s) {
    HoldState& h = Hs();
    const uint16_t mask = DimMask(s->layout);
    for (int y = 0; y < 480; y++) {
        uint16_t* row = s->pixels + y * (s->pitch / 2);
        const uint16_t* from = h.lastFrame.empty() ? nullptr : &h.lastFrame[y * 640];
        for (int x = 0; x < 640; x++)
            row[x] = from ? static_cast<uint16_t>((from[x] >> 2) & mask) : 0;
    }
    const uint32_t reasons = h.reasons;
    for (int bit = 31; bit >= 0; bit--) {
        if (!(reasons & (1u << bit))) continue;
        if (h.painters[bit]) {
            h.painters[bit](s);
        } else {
            static const char kPaused[] = "paused";
            DrawTextOnSurface(s, kPaused, sizeof kPaused - 1, 24, 290, 228, 0x00FFFFFF);
        }
        return;
    }
}
} // namespace

void SetGameHeld(uint32_t reason, bool held, HeldPainter painter) {
    HoldState& h = Hs();
    for (int bit = 0; bit < 32; bit++)
        if (reason & (1u << bit)) h.painters[bit] = held ? painter : nullptr;
    const uint32_t before = h.reasons.load();
    const uint32_t after = held ? before | reason : before & ~reason;
    if (before == 0 && after != 0) h.heldSince = RealTicks();
    if (before != 0 && after == 0) h.heldTotal += RealTicks() - h.heldSince;
    h.reasons = after;
}

bool GameHeld() { return Hs().reasons.load() != 0; }

uint32_t HeldReasons() { return Hs().reasons.load(); }

uint32_t HeldMilliseconds() {
    const HoldState& h = Hs();
    return h.heldTotal + (h.reasons.load() ? RealTicks() - h.heldSince : 0);
}

void NoteShownFrame(const Surface& back) {
    HoldState& h = Hs();
    if (back.width != 640 || back.height != 480 || !back.pixels) return;
    h.lastFrame.resize(640 * 480);
    for (int y = 0; y < 480; y++)
        std::memcpy(&h.lastFrame[y * 640], back.pixels + y * (back.pitch / 2), 640 * 2);
    h.layout = back.layout;
}

void RunHeldPass() {
    HoldState& h = Hs();
    if (!h.shown) {
        // Made once and kept: a hold may begin at any moment, also when surfaces run short.
        h.shown = new Surface;
        h.shown->width = 640;
        h.shown->height = 480;
        h.shown->pitch = 640 * 2;
        h.shown->pixels = new uint16_t[640 * 480];
    }
    h.shown->layout = h.layout;
    Compose(h.shown);
    if (!PlatformHeadless()) BackendPresent(*h.shown);
}

const Surface* HeldPicture() { return Hs().shown; }

void ResetHoldState() {
    HoldState& h = Hs();
    h.reasons = 0;
    h.heldSince = h.heldTotal = 0;
    h.lastFrame.clear();
    h.layout = kRgb565;
    for (HeldPainter& p : h.painters)
        p = nullptr;
}
