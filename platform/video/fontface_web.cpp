// Finds the Japanese gothic face in the browser build: the page packs its own (cut down to the
// characters the game uses) beside the content, and there is no fontconfig.
#include "platform/video/fontface.h"
#include "platform/backend/page.h"

void FindJapaneseFace(std::string* file, long* faceIndex) {
    *file = WebFontFile();
    *faceIndex = 0;
}

const char* JapaneseFaceAdvice() { return "the page's font did not arrive; reload the page"; }
