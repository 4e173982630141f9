// The browser build's page services: waiting for animation frames, the delivered files, the
// player's saved ones, the touch buttons and the page's visibility.
#include "platform/backend/page.h"
#include <emscripten.h>
#include <unistd.h>

namespace {
// Runs in the page (or in node, which has no animation frames and gets a plain yield). The
// small allowance keeps a 60 Hz display at every frame when the cap is 60. A hidden page gets
// no animation frames: the wait ends when the page is hidden, so that the frame step sees the
// window away and holds the game (WebPageHidden) instead of the clock running on under a frame
// that never comes.
// The JavaScript below is left as written.
// clang-format off
EM_ASYNC_JS(void, AwaitFrameJs, (double minGapMs), {
    if (typeof requestAnimationFrame !== 'function') {
        await new Promise(resolve => setTimeout(resolve, 0));
        return;
    }
    const nextFrame = () => new Promise(resolve => {
        if (document.hidden) {
            setTimeout(() => resolve(null), 50);
            return;
        }
        let id = 0;
        const hidden = () => {
            if (!document.hidden) return;
            cancelAnimationFrame(id);
            document.removeEventListener('visibilitychange', hidden);
            resolve(null);
        };
        id = requestAnimationFrame(now => {
            document.removeEventListener('visibilitychange', hidden);
            resolve(now);
        });
        document.addEventListener('visibilitychange', hidden);
    });
    const last = Module.wlLastFrameAt || 0;
    let now;
    do {
        now = await nextFrame();
        if (now === null) return;
    } while (now - last < minGapMs);
    Module.wlLastFrameAt = now;
    if (Module.wlFrameShown) Module.wlFrameShown(now);
});

EM_JS(int, SoundfontArrivedJs, (), { return Module.wlSoundfontArrived ? 1 : 0; });

EM_JS(char*, PreferredLanguageJs, (), {
    const nav = typeof navigator === 'object' ? navigator : null;
    const tag = nav ? ((nav.languages && nav.languages[0]) || nav.language || "") : "";
    return stringToNewUTF8(String(tag));
});

EM_JS(void, KeepSavedFilesJs, (), { if (Module.wlSaveFiles) Module.wlSaveFiles(); });

EM_JS(int, TouchHeldJs, (), { return Module.wlTouchHeld ? Module.wlTouchHeld() : 0; });

EM_JS(int, TakeTouchPressesJs, (), {
    return Module.wlTakeTouchPresses ? Module.wlTakeTouchPresses() : 0;
});

EM_JS(int, PageHiddenJs, (), {
    return typeof document !== 'undefined' && document.hidden ? 1 : 0;
});
// clang-format on

constexpr const char* kPageFont = "/game/fonts/ipag-subset.ttf";
constexpr const char* kNodeFont = "fonts/ipag-subset.ttf";
} // namespace

void WebAwaitAnimationFrame(int fpsCap) {
    constexpr double kAllowanceMs = 4.0;
    const double gap = fpsCap > 0 ? 1000.0 / fpsCap - kAllowanceMs : 0.0;
    AwaitFrameJs(gap);
}

const char* WebFontFile() { return access(kPageFont, R_OK) == 0 ? kPageFont : kNodeFont; }

const char* WebSoundfontFile() { return "/soundfont.sf2"; }

bool WebSoundfontArrived() { return SoundfontArrivedJs() != 0; }

void WebKeepSavedFiles() { KeepSavedFilesJs(); }

const char* WebPreferredLanguage() {
    // Asked once: the page's languages do not change under a running game.
    static char* tag = PreferredLanguageJs();
    return tag ? tag : "";
}

uint8_t WebTouchHeld() { return static_cast<uint8_t>(TouchHeldJs()); }

uint8_t WebTakeTouchPresses() { return static_cast<uint8_t>(TakeTouchPressesJs()); }

bool WebPageHidden() { return PageHiddenJs() != 0; }
