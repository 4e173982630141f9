// Finds the Japanese gothic face on Windows, where there is no fontconfig: the IPAGothic file the
// game ships beside its executable first, then the gothic faces Japanese Windows installs.
#include "platform/video/fontface.h"
#include "platform/win/win32.h"

void FindJapaneseFace(std::string* file, long* faceIndex) {
    const std::string own = ExecutableFolder() + "ipag.ttf";
    if (FileExists(own)) {
        *file = own;
        *faceIndex = 0;
        return;
    }
    // MS Gothic is the first face of its collection; Yu Gothic and Meiryo come with every
    // Windows since 8.1 and Vista, also with the Japanese faces first.
    const char* const systemFaces[] = {"msgothic.ttc", "YuGothM.ttc", "meiryo.ttc"};
    const std::string fonts = SystemFontsFolder();
    for (const char* name : systemFaces) {
        if (!fonts.empty() && FileExists(fonts + name)) {
            *file = fonts + name;
            *faceIndex = 0;
            return;
        }
    }
}

const char* JapaneseFaceAdvice() {
    return "put ipag.ttf (IPAGothic) beside whiskerleap.exe or install the Japanese fonts";
}
