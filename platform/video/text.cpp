// Shift-JIS text in a Japanese gothic face (SDL2_ttf) and solid pen lines, drawn
// into 16-bit surfaces for the game's text and line operations.
#include "platform/video/text.h"
#include "platform/base/startup_trace.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>
#include "platform/controls.h"
#include "platform/base/ahead.h"
#include "platform/base/faults.h"
#include "platform/video/fontface.h"
#include "platform/base/sjis.h"

namespace {

// Heights outside this range draw nothing: no screen text is that tall, and a font opened at
// such a size would cost seconds and megabytes.
constexpr int32_t kMaxTextHeight = 1024;
// Cell height used for height 0 (the window system then picks its own default size).
constexpr int32_t kDefaultCellHeight = 16;
// Sizes kept open at once; the game uses one (20), so this only guards against a caller that
// walks through many sizes.
constexpr size_t kMaxOpenSizes = 32;
// Rendered lines kept: an outlined line is drawn nine times a frame, and the title shows three.
constexpr size_t kKeptInks = 8;

// A line rendered at one size, kept for its next draw.
struct Ink {
    TTF_Font* font;
    std::string utf8;
    SDL_Surface* surface;
};

// Lifetime: the process (or until ResetTextState); the face is looked up once and every size
// opened is kept, since opening costs about 2 ms and the title draws four lines every frame.
struct TextState {
    bool lookedUp = false;
    std::string file;
    long faceIndex = 0;
    std::map<int32_t, TTF_Font*> sizes; // by the height argument
    std::vector<Ink> inks;              // newest last; freed before their font closes
    bool ttfStarted = false;
    // The look-up started ahead (TextLookUpFaceAhead), its answer and the sizes it opened, taken
    // by the first text.
    std::thread ahead;
    std::string aheadFile;
    long aheadIndex = 0;
    bool aheadTtfStarted = false;
    std::map<int32_t, TTF_Font*> aheadSizes;

    ~TextState() { Close(); }
    void DropInks() {
        for (Ink& ink : inks)
            SDL_FreeSurface(ink.surface);
        inks.clear();
    }
    void Close() {
        if (ahead.joinable()) ahead.join();
        aheadFile.clear();
        aheadIndex = 0;
        for (auto& entry : aheadSizes)
            sizes.insert(entry);
        aheadSizes.clear();
        ttfStarted = ttfStarted || aheadTtfStarted;
        aheadTtfStarted = false;
        DropInks();
        for (auto& entry : sizes)
            TTF_CloseFont(entry.second);
        sizes.clear();
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
        lookedUp = false;
        file.clear();
        faceIndex = 0;
    }
};
TextState ts;

// The face at a height (see FontForHeight), null when SDL_ttf cannot open it.
TTF_Font* OpenAtHeight(const std::string& file, long faceIndex, int32_t height) {
    // SDL_ttf sizes are points at 72 dpi, so a point is a pixel of em height: a negative height
    // is the point size. A positive height is the whole cell (ascent + descent); most faces give
    // exactly that at the same point size, others are scaled to fit.
    const int32_t asked = height < 0 ? -height : height;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), asked, faceIndex);
    if (font && height > 0) {
        const int cell = TTF_FontHeight(font);
        if (cell > 0 && cell != height) {
            const int points = std::max(
                1, static_cast<int>(std::lround(static_cast<double>(height) * height / cell)));
            TTF_CloseFont(font);
            font = TTF_OpenFontIndex(file.c_str(), points, faceIndex);
        }
    }
    if (font) StartupMark("font opened");
    return font;
}

// The face is looked up once; the system's own way of finding it lives in fontface.h.
void LookUpFace() {
    if (ts.lookedUp) return;
    ts.lookedUp = true;
    ts.file.clear();
    const bool fails = FaultHit("FindJapaneseFont");
    if (ts.ahead.joinable()) {
        ts.ahead.join();
        // SDL_ttf, when started ahead, stays started until the state is closed; the sizes
        // opened ahead belong to the face and go with it under the failure point.
        ts.ttfStarted = ts.ttfStarted || ts.aheadTtfStarted;
        ts.aheadTtfStarted = false;
        if (!fails) {
            ts.file = ts.aheadFile;
            ts.faceIndex = ts.aheadIndex;
            ts.sizes.insert(ts.aheadSizes.begin(), ts.aheadSizes.end());
        } else {
            for (auto& entry : ts.aheadSizes)
                TTF_CloseFont(entry.second);
        }
        ts.aheadSizes.clear();
    } else if (!fails) {
        FindJapaneseFace(&ts.file, &ts.faceIndex);
    }
    StartupMark("Japanese face looked up");
    if (ts.file.empty()) {
        std::fprintf(stderr, "whiskerleap: no Japanese font found, text is not shown; %s\n",
                     JapaneseFaceAdvice());
        return;
    }
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "whiskerleap: cannot start SDL_ttf: %s\n", TTF_GetError());
            ts.file.clear();
            return;
        }
        ts.ttfStarted = true;
    }
}

// The face at the size that gives the asked height, opened on first use and kept.
TTF_Font* FontForHeight(int32_t height) {
    LookUpFace();
    if (ts.file.empty()) return nullptr;
    if (height == 0) height = kDefaultCellHeight;
    if (height > kMaxTextHeight || height < -kMaxTextHeight) return nullptr;
    auto it = ts.sizes.find(height);
    if (it != ts.sizes.end()) return it->second;
    if (ts.sizes.size() >= kMaxOpenSizes) {
        ts.DropInks();
        for (auto& entry : ts.sizes)
            TTF_CloseFont(entry.second);
        ts.sizes.clear();
    }
    TTF_Font* font = OpenAtHeight(ts.file, ts.faceIndex, height);
    if (!font) return nullptr;
    ts.sizes[height] = font;
    return font;
}

// The line rendered in the font, from the kept ones when it was drawn lately; owned by the state.
SDL_Surface* RenderedInk(TTF_Font* font, const std::string& utf8) {
    for (auto it = ts.inks.begin(); it != ts.inks.end(); ++it) {
        if (it->font != font || it->utf8 != utf8) continue;
        std::rotate(it, it + 1, ts.inks.end());
        return ts.inks.back().surface;
    }
    // Solid rendering: whole pixels of the one colour, as the window system draws a gothic face
    // at screen sizes, so the background stays exactly as it was.
    SDL_Surface* ink = TTF_RenderUTF8_Solid(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!ink) return nullptr;
    if (ts.inks.size() >= kKeptInks) {
        SDL_FreeSurface(ts.inks.front().surface);
        ts.inks.erase(ts.inks.begin());
    }
    ts.inks.push_back(Ink{font, utf8, ink});
    return ink;
}

// Channel value (0-255) into the bits of mask, keeping its top bits.
uint16_t PackChannel(uint32_t value, uint16_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        shift++;
    int bits = 0;
    while ((mask >> (shift + bits)) & 1)
        bits++;
    return static_cast<uint16_t>(((value & 0xFF) >> (8 - bits)) << shift);
}

HResult CheckTarget(Surface* surface) {
    if (!surface || !surface->pixels) return DDERR_GENERIC;
    if (surface->lost) return DDERR_SURFACELOST;
    if (FaultHit("GetDC")) return DDERR_GENERIC;
    return DD_OK;
}

inline void Plot(Surface* s, int64_t x, int64_t y, uint16_t value) {
    if (x < 0 || y < 0 || x >= s->width || y >= s->height) return;
    s->pixels[static_cast<size_t>(y) * (s->pitch / 2) + static_cast<size_t>(x)] = value;
}

// A one-pixel line: one pixel per step along the longer axis, the other coordinate rounded to
// the nearest pixel, the end point left out. Only the steps whose long-axis coordinate can be
// on the surface are visited, so far-off end points cost nothing.
void ThinLine(Surface* s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint16_t value) {
    const int64_t dx = x2 - x1;
    const int64_t dy = y2 - y1;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int64_t n = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    if (n == 0) return; // a line to its own start paints nothing
    const int64_t start = xMajor ? x1 : y1;
    const int64_t dir = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorStart = xMajor ? y1 : x1;
    const int64_t minorDelta = xMajor ? dy : dx;
    const int64_t limit = xMajor ? s->width : s->height;
    // Steps i with start + dir * i inside [0, limit).
    int64_t first = 0, last = n - 1;
    if (dir > 0) {
        first = std::max<int64_t>(first, -start);
        last = std::min<int64_t>(last, limit - 1 - start);
    } else {
        first = std::max<int64_t>(first, start - (limit - 1));
        last = std::min<int64_t>(last, start);
    }
    for (int64_t i = first; i <= last; i++) {
        // minor = minorStart + round(i * minorDelta / n), halves rounded up; 128-bit because
        // both factors may reach 2^32.
        const __int128 num = static_cast<__int128>(2) * i * minorDelta + n;
        const __int128 den = static_cast<__int128>(2) * n;
        __int128 q = num / den;
        if ((num % den != 0) && (num < 0)) q -= 1; // floor division
        const int64_t major = start + dir * i;
        const int64_t minor = minorStart + static_cast<int64_t>(q);
        if (xMajor)
            Plot(s, major, minor, value);
        else
            Plot(s, minor, major, value);
    }
}

// A wide pen: every pixel whose centre lies within half the width of the segment, which gives
// round ends. Odd widths centre on the pixels, even ones on the edge between two pixel rows, so a
// horizontal line of width w is exactly w rows thick.
void WideLine(Surface* s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t width,
              uint16_t value) {
    const double radius = width / 2.0;
    const double offset = (width % 2) ? 0.5 : 0.0;
    const double ax = x1 + offset, ay = y1 + offset, bx = x2 + offset, by = y2 + offset;
    const int64_t reach = width / 2 + 1;
    const int64_t left = std::max<int64_t>(0, std::min(x1, x2) - reach);
    const int64_t right = std::min<int64_t>(s->width - 1, std::max(x1, x2) + reach);
    const int64_t top = std::max<int64_t>(0, std::min(y1, y2) - reach);
    const int64_t bottom = std::min<int64_t>(s->height - 1, std::max(y1, y2) + reach);
    const double vx = bx - ax, vy = by - ay;
    const double lengthSquared = vx * vx + vy * vy;
    for (int64_t y = top; y <= bottom; y++) {
        for (int64_t x = left; x <= right; x++) {
            const double px = x + 0.5 - ax, py = y + 0.5 - ay;
            double t = lengthSquared > 0 ? (px * vx + py * vy) / lengthSquared : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * vx, ey = py - t * vy;
            if (ex * ex + ey * ey < radius * radius) Plot(s, x, y, value);
        }
    }
}

} // namespace

uint16_t PackColour(PixelLayout layout, uint32_t colour) {
    return static_cast<uint16_t>(PackChannel(colour & 0xFF, layout.red) |
                                 PackChannel((colour >> 8) & 0xFF, layout.green) |
                                 PackChannel((colour >> 16) & 0xFF, layout.blue));
}

const char* TextFontFile() {
    LookUpFace();
    return ts.file.c_str();
}

#ifndef __EMSCRIPTEN__
namespace {
// On the look-up's thread: SDL_ttf started and the face opened at the heights, for the first text.
void OpenSizesAhead(const std::vector<int32_t>& heights) {
    if (ts.aheadFile.empty() || heights.empty()) return;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) return; // the first text says why
        ts.aheadTtfStarted = true;
    }
    for (const int32_t height : heights)
        if (height > 0 && height <= kMaxTextHeight && !ts.aheadSizes.count(height))
            if (TTF_Font* font = OpenAtHeight(ts.aheadFile, ts.aheadIndex, height))
                ts.aheadSizes[height] = font;
}
} // namespace
#endif

void TextLookUpFaceAhead(const std::vector<int32_t>& heights) {
#ifndef __EMSCRIPTEN__
    if (ts.lookedUp || ts.ahead.joinable()) return;
    ts.ahead = std::thread([heights] {
        YieldToFrames();
        FindJapaneseFace(&ts.aheadFile, &ts.aheadIndex);
        OpenSizesAhead(heights);
        SDL_TLSCleanup(); // SDL's error text of what it could not open, kept by the thread
    });
#else
    (void)heights;
#endif
}

void ResetTextState() { ts.Close(); }

HResult DrawTextOnSurface(Surface* surface, const char* sjis, size_t length, int32_t height,
                          int32_t x, int32_t y, uint32_t colour) {
    const HResult r = CheckTarget(surface);
    if (Failed(r)) return r;
    if (!sjis || length == 0) return DD_OK;
    TTF_Font* font = FontForHeight(height);
    if (!font) return DD_OK;
    const std::string utf8 = SjisToUtf8(std::string_view(sjis, length));
    if (utf8.empty()) return DD_OK;
    SDL_Surface* ink = RenderedInk(font, utf8);
    if (!ink) return DD_OK;
    const uint16_t value = PackColour(surface->layout, colour);
    const int64_t x0 = std::max<int64_t>(0, -static_cast<int64_t>(x));
    const int64_t y0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
    const int64_t x1 = std::min<int64_t>(ink->w, static_cast<int64_t>(surface->width) - x);
    const int64_t y1 = std::min<int64_t>(ink->h, static_cast<int64_t>(surface->height) - y);
    if (SDL_LockSurface(ink) == 0) {
        const auto* src = static_cast<const uint8_t*>(ink->pixels);
        const int32_t stride = surface->pitch / 2;
        for (int64_t row = y0; row < y1; row++) {
            const uint8_t* in = src + row * ink->pitch;
            uint16_t* out = surface->pixels + (row + y) * stride;
            for (int64_t col = x0; col < x1; col++)
                if (in[col]) out[col + x] = value;
        }
        SDL_UnlockSurface(ink);
    }
    return DD_OK;
}

HResult DrawLineOnSurface(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          int32_t penWidth, uint32_t colour) {
    const HResult r = CheckTarget(surface);
    if (Failed(r)) return r;
    const uint16_t value = PackColour(surface->layout, colour);
    if (penWidth <= 1)
        ThinLine(surface, x1, y1, x2, y2, value);
    else
        WideLine(surface, x1, y1, x2, y2, penWidth, value);
    return DD_OK;
}
