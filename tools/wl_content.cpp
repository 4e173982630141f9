// The content tool: paints every picture, synthesises every sound, compiles every tune and level
// from the text sources under content/ into the game's data folder, and writes a contact sheet
// of all pictures for review. Run by the build (target wl_data) whenever a source changes.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/language.h"
#include "tools/content/image.h"
#include "tools/content/level.h"
#include "tools/content/midi.h"
#include "tools/content/picture.h"
#include "tools/content/text.h"
#include "tools/content/wave.h"

namespace {

using namespace wlc;

// Fonts found through fontconfig: "sans" is a bold Latin face for the title and the English
// labels, "mono" its bold fixed-width cousin whose letters fill the glyph sheet's equal cells,
// "jp" the Japanese gothic face for the labels, "jpp" its proportional cousin for a label short
// of room (its Latin letters keep their own widths).
class Fonts {
  public:
    ~Fonts() {
        // Every cached font is closed before TTF_Quit, since SDL_ttf fonts must not be closed
        // after the library has shut down.
        for (auto& [key, font] : open_)
            TTF_CloseFont(font);
        if (ready_) TTF_Quit();
    }
    bool Init() {
        // ready_ records the TTF_Init result alone, so the destructor still balances it with
        // TTF_Quit when FcInit is what fails.
        ready_ = TTF_Init() == 0;
        return ready_ && FcInit();
    }
    // Turns text into a coverage mask of one byte per pixel, row by row without padding. The text
    // is drawn in white, so the colour carries no information and only the alpha channel is kept.
    // Returns false when the font cannot be opened or the text cannot be rendered; the mask is
    // written only after every step that can fail has succeeded.
    bool Render(const std::string& face, int size, const std::string& text, TextMask& mask) {
        TTF_Font* font = Open(face, size);
        if (!font) return false;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return false;
        // The conversion fixes the pixel layout, so that the alpha is in the top eight bits of
        // each 32-bit value whatever format the renderer chose.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return false;
        mask.width = argb->w;
        mask.height = argb->h;
        mask.alpha.resize(static_cast<size_t>(argb->w) * argb->h);
        for (int y = 0; y < argb->h; ++y) {
            // Rows are found through pitch, which counts bytes and may exceed four times the
            // width; the mask rows are packed tightly.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                mask.alpha[static_cast<size_t>(y) * argb->w + x] = row[x] >> 24;
        }
        SDL_FreeSurface(argb);
        return true;
    }

  private:
    // Fonts are cached by face and size together, because an open TTF_Font has one size: "jp" at
    // 16 is kept under "jp@16". A failed open is not cached, so the next request tries again. The
    // returned pointer stays owned by open_, and callers must not close it.
    TTF_Font* Open(const std::string& face, int size) {
        const std::string key = face + "@" + std::to_string(size);
        const auto it = open_.find(key);
        if (it != open_.end()) return it->second;
        // A face that is not one of the four short names is passed on as a fontconfig pattern
        // itself, which is how the contact sheet asks for "DejaVu Sans".
        const std::string pattern = face == "jp"     ? "IPAGothic"
                                    : face == "jpp"  ? "IPAPGothic"
                                    : face == "sans" ? "DejaVu Sans:bold"
                                    : face == "mono" ? "DejaVu Sans Mono:bold"
                                                     : face;
        const std::string file = Match(pattern);
        if (file.empty()) return nullptr;
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        if (font) open_[key] = font;
        return font;
    }
    static std::string Match(const std::string& pattern) {
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
        if (!p) return {};
        // FcFontMatch expects a pattern that has been through both substitutions, first the
        // configuration rules and then the defaults. It returns the closest font, so a missing
        // family normally gives a substitute face instead of an empty result.
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult result;
        FcPattern* m = FcFontMatch(nullptr, p, &result);
        std::string file;
        FcChar8* path = nullptr;
        // The path string belongs to the matched pattern, so it is copied into file before that
        // pattern is destroyed.
        if (m && FcPatternGetString(m, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        if (m) FcPatternDestroy(m);
        FcPatternDestroy(p);
        return file;
    }
    bool ready_ = false;
    // Owns the open fonts, keyed "face@size"; the destructor closes them.
    std::map<std::string, TTF_Font*> open_;
};

int failures = 0;
int written = 0;

// Reports a problem and counts it without stopping, so one run can list many of them. The count
// decides the exit code at the end of main.
void Fail(const std::string& what) {
    std::fprintf(stderr, "wl_content: %s\n", what.c_str());
    ++failures;
}

// Writes only when the bytes differ, so that unchanged files keep their time stamps.
void Emit(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> old;
    // A file that does not exist yet fails to read and so falls through to the write.
    if (ReadFileBytes(path, old) && old == bytes) return;
    if (!WriteFileBytes(path, bytes)) Fail("cannot write " + path);
    ++written;
}

// One line of the picture manifest together with the picture painted from it. The slot is how
// later steps find a particular picture: 3 for the icon, 11 and 12 for the tile sheets.
struct PictureEntry {
    int slot;
    std::string file, script;
    int minWidth, minHeight;
    Image image;
    bool english = false; // the English face of a picture with words (written to en/)
};

// Contact sheet: every picture at 1x on a checkerboard (the transparent colour), with its slot,
// file name and size above it; the English faces of the pictures with words follow the 24.
Image ContactSheet(const std::vector<PictureEntry>& pictures, Fonts& fonts) {
    const int sheetWidth = 700, pad = 8, label = 16;
    struct Placed {
        int x, y;
    };
    // The first pass only fixes positions, because the sheet's height is known only once the last
    // row is placed. at[i] belongs to pictures[i].
    std::vector<Placed> at;
    int x = pad, y = pad, rowHeight = 0;
    for (const PictureEntry& p : pictures) {
        // Each cell is at least 150 wide to leave room for the label above a narrow picture.
        const int w = std::max(p.image.width, 150), h = p.image.height + label;
        // Starts a new row when the cell would cross the right edge. With two cells 320 wide, x
        // goes 8, 336, 664; a third cell of 150 needs 664 + 150 + 8 = 822, more than 700, and
        // wraps. The test x > pad keeps a cell that is too wide even for an empty row from
        // wrapping again and leaving a blank row.
        if (x + w + pad > sheetWidth && x > pad) x = pad, y += rowHeight + pad, rowHeight = 0;
        at.push_back({x, y});
        x += w + pad;
        rowHeight = std::max(rowHeight, h);
    }
    Image sheet(sheetWidth, y + rowHeight + pad);
    std::fill(sheet.pixels.begin(), sheet.pixels.end(), Rgb(70, 70, 80));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Image& img = pictures[i].image;
        const int ox = at[i].x, oy = at[i].y + label;
        for (int py = 0; py < img.height; ++py)
            for (int px = 0; px < img.width; ++px) {
                uint32_t c = img.At(px, py);
                if (c == 0) c = ((px / 8 + py / 8) % 2) ? Rgb(0, 0, 0) : Rgb(24, 24, 24);
                sheet.Set(ox + px, oy + py, c);
            }
        TextMask m;
        const std::string text = std::to_string(pictures[i].slot) + " " +
                                 (pictures[i].english ? "en/" : "") + pictures[i].file + " " +
                                 std::to_string(img.width) + "x" + std::to_string(img.height);
        if (fonts.Render("DejaVu Sans", 11, text, m))
            for (int py = 0; py < m.height && py < label; ++py)
                for (int px = 0; px < m.width; ++px)
                    if (m.alpha[static_cast<size_t>(py) * m.width + px] >= 110)
                        sheet.Set(at[i].x + px, at[i].y + py, Rgb(240, 240, 200));
    }
    return sheet;
}

// Level overview for review: each level drawn from its two tile sheets at a quarter of its size
// (every fourth pixel), the four one above the other, with the start marked by a red cross.
Image LevelOverview(const std::vector<Level>& levels, const Image& lower, const Image& upper) {
    constexpr int kScale = 4, kW = 3200 / kScale, kH = 1600 / kScale, kGap = 8;
    Image out(kW, static_cast<int>(levels.size()) * (kH + kGap));
    // Looks up one pixel of a tile on a sheet with 20 tiles to a row: value 45 is column 5, row 2,
    // so its corner is at 160, 64. A negative value or a position outside the sheet gives 0, the
    // transparent colour.
    auto tilePixel = [](const Image& sheet, int value, int x, int y) -> uint32_t {
        if (value < 0) return 0;
        const int sx = (value % 20) * 32 + x, sy = (value / 20) * 32 + y;
        return sx < sheet.width && sy < sheet.height ? sheet.At(sx, sy) : 0;
    };
    for (size_t n = 0; n < levels.size(); ++n) {
        const Level& level = levels[n];
        const int top = static_cast<int>(n) * (kH + kGap);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // For example x = 100, y = 20 stands for level pixel 400, 80: tile column 12, row
                // 2, and offset 16, 16 within that tile.
                const int px = x * kScale, py = y * kScale,
                          cell = (py / 32) * kLevelColumns + px / 32;
                uint32_t c = tilePixel(lower, level.ground[cell], px % 32, py % 32);
                const int o = level.object[cell];
                // Only object values 2 to 219 are drawn, the same range that RulesFromSheets can
                // mark as defined. Transparent object pixels let the ground show through.
                if (o > 1 && o < 220) {
                    const uint32_t u = tilePixel(upper, o, px % 32, py % 32);
                    if (u != 0) c = u;
                }
                out.Set(x, top + y, c);
            }
        for (int d = -4; d <= 4; ++d) {
            out.Set(level.startX / kScale + d, top + level.startY / kScale, Rgb(255, 0, 0));
            out.Set(level.startX / kScale, top + level.startY / kScale + d, Rgb(255, 0, 0));
        }
    }
    return out;
}

// Derives from the sheets which tile values have a picture, indexed by value. A tile counts as
// defined when it lies wholly inside the sheet and has at least one pixel that is not transparent.
TileRules RulesFromSheets(const Image& lower, const Image& upper) {
    TileRules rules;
    auto defined = [](const Image& sheet, int value) {
        const int col = value % 20, row = value / 20;
        if ((col + 1) * 32 > sheet.width || (row + 1) * 32 > sheet.height) return false;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (sheet.At(col * 32 + x, row * 32 + y) != 0) return true;
        return false;
    };
    // Tile values assume 20 columns, so a lower sheet less than 640 wide defines no ground tiles
    // at all. A sheet of 640 by 320 gives 20 * 10 = 200 entries.
    const int lowerTiles = (lower.width / 32 >= 20 ? 20 : 0) * (lower.height / 32);
    for (int v = 0; v < lowerTiles; ++v)
        rules.groundDefined.push_back(defined(lower, v));
    // The object table has 220 entries whatever the height of the sheet, with 0 and 1 never
    // defined, so main can index it by item number.
    for (int v = 0; v < 220; ++v)
        rules.objectDefined.push_back(v >= 2 && defined(upper, v));
    return rules;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: wl_content CONTENT_DIR DATA_DIR CONTACT_SHEET_PNG\n");
        return 2;
    }
    const std::string content = argv[1], data = argv[2], sheetPath = argv[3];
    std::filesystem::create_directories(data);
    Fonts fonts;
    if (!fonts.Init()) {
        Fail("cannot start the font renderer");
        return 1;
    }

    // Pictures, in manifest order (a script may paste a picture painted before it).
    std::vector<std::string> lines;
    std::vector<PictureEntry> pictures, english;
    std::filesystem::create_directories(data + "/en");
    if (!ReadLines(content + "/pictures/manifest.txt", lines))
        Fail("cannot read pictures/manifest.txt");
    PictureContext ctx;
    ctx.folder = content + "/pictures";
    // The callback holds a reference to fonts, so fonts must outlive ctx.
    ctx.renderText = [&](const std::string& face, int size, const std::string& text, TextMask& m) {
        return fonts.Render(face, size, text, m);
    };
    for (const std::string& line : lines) {
        const std::vector<std::string> w = SplitWords(line);
        if (w.empty()) continue;
        PictureEntry e;
        // A manifest line has exactly five words: slot, output file, script, least width and least
        // height. Blank lines are skipped above.
        if (w.size() != 5 || !ParseInt(w[0], e.slot) || !ParseInt(w[3], e.minWidth) ||
            !ParseInt(w[4], e.minHeight)) {
            Fail("pictures/manifest.txt: cannot read \"" + line + "\"");
            continue;
        }
        e.file = w[1];
        e.script = w[2];
        std::string error;
        ctx.language = Language::Japanese;
        // Cleared before each picture because the tests below read it to decide whether an English
        // face is needed; a value left from the previous picture would give the wrong answer.
        ctx.usedTableText = false;
        if (!PaintPicture(ctx, e.script, e.image, error)) {
            Fail(error);
            continue;
        }
        // A picture that is too small is reported but still written and kept, so it also appears
        // on the contact sheet.
        if (e.image.width < e.minWidth || e.image.height < e.minHeight)
            Fail(e.script + ": picture is smaller than the game cuts from it");
        if (const int n = CountVanishingPixels(e.image))
            Fail(e.script + ": " + std::to_string(n) + " visible pixels would turn transparent");
        Emit(data + "/" + e.file, EncodeBmp(e.image));
        // A picture with words from the game's text table gets its English face, of the same
        // size, which the game loads from en/ when the player reads English.
        PictureEntry en = e;
        en.english = true;
        if (ctx.usedTableText) {
            const Image japanese = e.image;
            ctx.language = Language::English;
            if (!PaintPicture(ctx, en.script, en.image, error))
                Fail(error);
            else if (en.image.width != e.image.width || en.image.height != e.image.height)
                Fail(en.script + ": the English picture differs in size from the Japanese one");
            else if (const int n = CountVanishingPixels(en.image))
                Fail(en.script + ": " + std::to_string(n) +
                     " visible pixels of the English picture would turn transparent");
            else
                Emit(data + "/en/" + en.file, EncodeBmp(en.image));
            // Whatever the English painting left under this script name, the entry holds the
            // Japanese face again before the next manifest line is painted.
            ctx.done[e.script] = japanese;
        }
        pictures.push_back(std::move(e));
        if (ctx.usedTableText) english.push_back(std::move(en));
    }
    // Pictures that failed to parse or paint were skipped above, so they make this count fail as
    // well.
    if (pictures.size() != 24) Fail("the manifest must list 24 pictures");
    std::vector<PictureEntry> sheet = pictures;
    sheet.insert(sheet.end(), english.begin(), english.end());
    Emit(sheetPath, EncodePng(ContactSheet(sheet, fonts)));
    // The desktop icon: the cat's first walking frame at twice its size, beside the sheet.
    for (const PictureEntry& e : pictures) {
        if (e.slot != 3) continue;
        Image icon(128, 128);
        // Halving the coordinates doubles each pixel of the top left 64 by 64 square: icon pixels
        // 10 and 11 both read source pixel 5.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                icon.Set(x, y, e.image.At(x / 2, y / 2));
        const std::string folder = std::filesystem::path(sheetPath).parent_path().string();
        // A sheet path without a folder has an empty parent, and the icon then goes to the current
        // folder.
        Emit((folder.empty() ? std::string(".") : folder) + "/whiskerleap.png",
             EncodePng(icon, true));
    }

    // Sound effects.
    if (!ReadLines(content + "/sounds/effects.txt", lines)) Fail("cannot read sounds/effects.txt");
    std::vector<Sound> sounds;
    std::string error;
    if (!BuildSounds(lines, sounds, error)) Fail("sounds/effects.txt: " + error);
    if (sounds.size() != 10) Fail("there must be 10 sound effects");
    for (const Sound& s : sounds)
        Emit(data + "/" + s.file, EncodeWave(s.samples, kSampleRate));

    // Music.
    for (int i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/music/%02d.txt", i);
        Tune tune;
        error.clear();
        if (!ReadLines(content + name, lines)) {
            Fail(std::string("cannot read") + name);
            continue;
        }
        if (!ParseTune(lines, tune, error)) {
            Fail(name + (": " + error));
            continue;
        }
        // A tune outside the range is reported but still written.
        if (tune.Seconds() < 40 || tune.Seconds() > 120)
            Fail(name + (": lasts " + std::to_string(tune.Seconds()) + " s, not 40 to 120"));
        Emit(data + "/" + tune.file, EncodeMidi(tune));
        std::printf("wl_content: %s %s %.1f s\n", tune.file.c_str(), tune.name.c_str(),
                    tune.Seconds());
    }

    // Levels, checked against the tiles the two sheets define.
    const PictureEntry* lower = nullptr;
    const PictureEntry* upper = nullptr;
    for (const PictureEntry& p : pictures) {
        if (p.slot == 11) lower = &p;
        if (p.slot == 12) upper = &p;
    }
    if (!lower || !upper) {
        Fail("the tile sheets are missing, levels not checked");
        // Without both sheets there are no tile rules and nothing to draw the overview from, so
        // the run ends here.
        return 1;
    }
    const TileRules rules = RulesFromSheets(lower->image, upper->image);
    for (int v = kFirstItem; v <= kLastItem; ++v)
        if (!rules.objectDefined[static_cast<size_t>(v)])
            Fail("item " + std::to_string(v) + " has no tile");
    std::vector<Level> built;
    // One source for each entry of the level table: levels/NAME.txt gives data/NAME.dat.
    for (const LevelEntry& entry : kLevels) {
        const std::string file = entry.file;
        // Without a slash rfind gives npos, and adding 1 wraps to 0, so the name starts at the
        // beginning. For "data/a.dat" slash is 5 and the length is 6 - 5 = 1, giving "a".
        const size_t slash = file.rfind('/') + 1;
        const std::string name = file.substr(slash, file.rfind('.') - slash);
        Level level;
        // Must be cleared for each level: an empty error after a failure is what tells an
        // unreadable file from a parse error in the message below.
        error.clear();
        if (!ReadLines(content + "/levels/" + name + ".txt", lines) ||
            !ParseLevelSource(lines, level, error)) {
            Fail("levels/" + name + ".txt: " + (error.empty() ? "cannot read" : error));
            continue;
        }
        std::vector<std::string> errors;
        CheckAgainstTable(level, entry, errors);
        ValidateLevel(level, rules, errors);
        // Both checks add to one list, so all their findings are reported together. The level is
        // written and drawn even when there are some, and the exit code carries the failure.
        for (const std::string& e : errors)
            Fail("levels/" + name + ".txt: " + e);
        Emit(data + "/" + name + ".dat", EncodeLevel(level));
        built.push_back(level);
    }
    // Keeps the part of the sheet path up to its last slash; with no slash the prefix is empty and
    // the file lands in the current folder.
    const std::string overview =
        sheetPath.substr(0, sheetPath.rfind('/') + 1) + "levels-overview.png";
    Emit(overview, EncodePng(LevelOverview(built, lower->image, upper->image)));
    std::printf("wl_content: %d files written, %d problems\n", written, failures);
    return failures == 0 ? 0 : 1;
}
