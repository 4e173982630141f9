// The shared error box, owned by the main window and shown over the full-screen display.
#include "core/errorbox.h"
#include <string>
#include "core/records.h"
#include "platform/base/texts.h"

bool ShowError(const char* text) {
    // Without this the box would open behind the exclusive full-screen display.
    if (directDraw) FlipToGDISurface(directDraw);
    MessageBox(mainWindow, text, Text(TextId::ErrorCaption));
    return false;
}

void ShowContentError(const char* text, const char* fileName) {
    std::string message = text;
    if (fileName && *fileName) message += std::string("\n") + fileName;
    MessageBox(mainWindow, message.c_str(), "Error");
}
