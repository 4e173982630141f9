// The page's services for the browser build, declared here and implemented by the web backend
// (platform/web/page_web.cpp): frame pacing by the browser, where the page puts the font and
// the soundfont it delivers, keeping the player's files in the browser's storage, the page's
// touch buttons and whether the page is hidden.
#pragma once
#include <cstdint>

// Called by the SDL backend's present step: hands control back to the browser (Asyncify) until
// an animation frame at least 1000 / fpsCap ms after the last one (any frame when fpsCap is 0).
void WebAwaitAnimationFrame(int fpsCap);

// The Japanese font the page packs beside the content; for node runs, fonts/ under the working
// folder.
const char* WebFontFile();

// The soundfont's path in the synthesiser module's files, and whether the page has put it there.
const char* WebSoundfontFile();
bool WebSoundfontArrived();

// The player's files (settings under $HOME/.config, screenshots under $HOME/Pictures) live in
// memory under $HOME, which the page keeps in the browser's storage: it writes them there every
// few seconds and when the player leaves. Called after saving a file the player must not lose
// to a closed tab, to have it written there now.
void WebKeepSavedFiles();

// The browser's first preferred language (navigator.languages, else navigator.language) as a
// tag such as "ja" or "en-GB"; "" where there is none (node). Read when the settings say auto.
const char* WebPreferredLanguage();

// The page's touch buttons (BackendTouch bits, platform/backend/input_backend.h): those held
// now, for the keyboard service; and those pressed since the last call, which the SDL backend's
// event pump hands to PlatformTouchPressed.
uint8_t WebTouchHeld();
uint8_t WebTakeTouchPresses();

// True while the page is hidden (another tab, the phone locked): the window counts as away, so
// the game holds as it does when the window loses the focus.
bool WebPageHidden();
