// Finds the Japanese gothic face through fontconfig: IPAGothic first (asking for the Windows face
// name would match a font without Japanese), then whatever gothic (sans-serif) face covers
// Japanese.
#include "platform/video/fontface.h"
#include <fontconfig/fontconfig.h>
#if defined(__SANITIZE_ADDRESS__)
#define WL_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WL_LEAK_CHECKS 1
#endif
#endif
#if WL_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// Asks fontconfig for pattern and keeps the match only when it covers Japanese.
bool MatchJapanese(const char* pattern, std::string* file, long* index) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return false;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    bool found = false;
    FcLangSet* langs = nullptr;
    FcChar8* path = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        int faceIndex = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
        *file = reinterpret_cast<const char*>(path);
        *index = faceIndex;
        found = true;
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace

void FindJapaneseFace(std::string* file, long* faceIndex) {
#if WL_LEAK_CHECKS
    // fontconfig keeps a few blocks of its parsed configuration unreachable for the rest of
    // the process; they are its own, allocated once, and not ours to free.
    __lsan_disable();
#endif
    if (FcInit() && !MatchJapanese("IPAGothic", file, faceIndex))
        MatchJapanese(":lang=ja:family=sans-serif", file, faceIndex);
#if WL_LEAK_CHECKS
    __lsan_enable();
#endif
}

const char* JapaneseFaceAdvice() { return "install fonts-ipafont-gothic"; }
