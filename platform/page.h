// The page's services for the browser build, declared here and implemented by the web backend
// (platform/web/page_web.cpp): frame pacing by the browser, and where the page puts the font and
// the soundfont it delivers.
#pragma once

// Called by the SDL backend's present step: hands control back to the browser (Asyncify) until
// an animation frame at least 1000 / fpsCap ms after the last one (any frame when fpsCap is 0).
void WebAwaitAnimationFrame(int fpsCap);

// The Japanese font the page packs beside the content; for node runs, fonts/ under the working
// folder.
const char* WebFontFile();

// The soundfont's path in the synthesiser module's files, and whether the page has put it there.
const char* WebSoundfontFile();
bool WebSoundfontArrived();
