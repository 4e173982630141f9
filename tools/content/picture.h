// Picture scripts: small vector and pixel drawing programs that the content tool runs to paint
// each picture of the game (the language is described in docs/content.md).
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/language.h"
#include "tools/content/image.h"

namespace wlc {

// An 8-bit coverage mask of rendered text, as the font renderer hands it back.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

// Renders UTF-8 text in a named face ("sans", "jp") at a pixel size; false when it cannot.
using TextRenderer =
    std::function<bool(const std::string& face, int size, const std::string& utf8, TextMask& mask)>;

struct PictureContext {
    std::string folder;                // where scripts and their includes live
    std::map<std::string, Image> done; // pictures already painted, by script name
    TextRenderer renderText;
    // The language a text named from the game's text table ("@LabelTime") is painted in; in
    // English the Japanese face gives way to the Latin one ("sans") and size.en may replace size.
    Language language = Language::Japanese;
    // Set when a script painted a text of the table: its picture is made in both languages.
    bool usedTableText = false;
};

// The UTF-8 of a text of the game's table by its name ("LabelTime") in a language; false for an
// unknown name.
bool TableText(const std::string& name, Language language, std::string& utf8);

// Runs the script file `name` (relative to the context folder) and returns its picture.
bool PaintPicture(PictureContext& context, const std::string& name, Image& image,
                  std::string& error);

} // namespace wlc
