// The content tool's writers and source readers: pictures survive SDL's BMP decoder pixel for
// pixel, the review PNG is well formed, picture scripts paint what they say (texts of the game's
// table in either language, held to their boxes), and the note-list and sound-recipe readers
// refuse sources that would give a broken loop or an empty sound.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/language.h"
#include "tools/content/image.h"
#include "tools/content/midi.h"
#include "tools/content/picture.h"
#include "tools/content/wave.h"
#include "tests/support/test_folder.h"

namespace {

using wlc::Image;
using wlc::Rgb;

TEST(ContentTool, BmpRoundTripsThroughSdlWithOddWidthsAndBlackKept) {
    for (int width : {1, 3, 5, 64}) {
        Image img(width, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                img.Set(x, y, (x + y) % 3 == 0 ? 0 : Rgb(10 * x % 256, 40 * y, 200));
        const std::vector<uint8_t> bytes = wlc::EncodeBmp(img);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* s = SDL_LoadBMP_RW(rw, 1);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
        ASSERT_EQ(rgb->w, width);
        ASSERT_EQ(rgb->h, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(reinterpret_cast<const uint32_t*>(
                              static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch)[x] &
                              0xFFFFFF,
                          img.At(x, y))
                    << x << "," << y;
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(s);
    }
}

TEST(ContentTool, VanishingColoursAreThoseThatTurnBlackInSixteenBits) {
    EXPECT_FALSE(wlc::SurvivesSixteenBit(Rgb(7, 7, 7)));
    EXPECT_FALSE(wlc::SurvivesSixteenBit(Rgb(0, 7, 0))) << "555 drops green below 8 too";
    EXPECT_TRUE(wlc::SurvivesSixteenBit(Rgb(8, 0, 0)));
    EXPECT_TRUE(wlc::SurvivesSixteenBit(Rgb(40, 30, 50)));
    Image img(2, 1);
    img.Set(0, 0, Rgb(3, 3, 3));
    EXPECT_EQ(wlc::CountVanishingPixels(img), 1);
}

uint32_t Crc(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

TEST(ContentTool, PngChunksCarryValidCrcsAndStoredDeflateOfTheRows) {
    Image img(300, 300); // more than one 65535-byte stored block
    img.Set(299, 299, Rgb(1, 2, 3));
    const std::vector<uint8_t> png = wlc::EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    size_t at = 8;
    std::vector<std::string> types;
    std::vector<uint8_t> z;
    while (at + 12 <= png.size()) {
        const uint32_t len =
            (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        const std::string type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        const uint8_t* c = png.data() + at + 8 + len;
        const uint32_t stored = (c[0] << 24) | (c[1] << 16) | (c[2] << 8) | c[3];
        EXPECT_EQ(stored, Crc(png.data() + at + 4, len + 4)) << type;
        if (type == "IDAT")
            z.insert(z.end(), png.begin() + static_cast<long>(at) + 8,
                     png.begin() + static_cast<long>(at + 8 + len));
        types.push_back(type);
        at += 12 + len;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Inflate the stored blocks by hand and find the last pixel.
    std::vector<uint8_t> raw;
    size_t p = 2;
    bool last = false;
    while (!last && p + 5 <= z.size()) {
        last = z[p] & 1;
        const size_t n = z[p + 1] | (z[p + 2] << 8);
        EXPECT_EQ(n ^ 0xFFFF, static_cast<size_t>(z[p + 3] | (z[p + 4] << 8)));
        raw.insert(raw.end(), z.begin() + static_cast<long>(p) + 5,
                   z.begin() + static_cast<long>(p + 5 + n));
        p += 5 + n;
    }
    ASSERT_EQ(raw.size(), 300u * (1 + 900));
    EXPECT_EQ(raw[raw.size() - 3], 1);
    EXPECT_EQ(raw[raw.size() - 1], 3);
}

// A picture script run from the test's own folder.
class PictureScript : public ::testing::Test {
  protected:
    void SetUp() override { folder = test_folder::Fresh().string(); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    bool Paint(const std::string& text, Image& out, std::string& error) {
        FILE* f = std::fopen((folder + "/t.pic").c_str(), "w");
        if (!f) return false;
        std::fputs(text.c_str(), f);
        std::fclose(f);
        wlc::PictureContext ctx;
        ctx.folder = folder;
        return wlc::PaintPicture(ctx, "t.pic", out, error);
    }
    std::string folder;
};

TEST_F(PictureScript, GroupsOutlinesAndMirroredCells) {
    Image img;
    std::string error;
    ASSERT_TRUE(Paint(
        "size 8 4\ncolour ink 40,30,50\ncolour red 250,0,0\nstroke ink\n"
        "def dot\n  rect 0 1 1 1 red\nend\nuse dot 1 0\nuse dot 5 2\noutline ink\nflipcells 4 4\n",
        img, error))
        << error;
    // Before the mirror: red at (1,1) and (5,3), outlined; the flip maps x to 3 - x within each
    // cell.
    EXPECT_EQ(img.At(2, 1), Rgb(250, 0, 0));
    EXPECT_EQ(img.At(6, 3), Rgb(250, 0, 0));
    EXPECT_EQ(img.At(1, 1), Rgb(40, 30, 50));
    EXPECT_EQ(img.At(3, 1), Rgb(40, 30, 50));
    EXPECT_EQ(img.At(0, 0), 0u);
}

TEST_F(PictureScript, RefusesTooDarkColoursAndUnknownCommands) {
    Image img;
    std::string error;
    EXPECT_FALSE(Paint("size 4 4\nrect 0 0 4 4 4,3,4\n", img, error));
    EXPECT_NE(error.find("too dark"), std::string::npos) << error;
    EXPECT_FALSE(Paint("size 4 4\nsparkle 1 2\n", img, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_FALSE(Paint("rect 0 0 1 1 9,9,9\n", img, error));
}

// Texts from the game's table: painted in the context's language, the Latin face standing in for
// the Japanese one in English, and refused, naming the language, when they do not fit their box.
// The font renderer is the tool's one outside service; this one gives a full-coverage box 12
// pixels wide a character (24 for a Japanese one) and 16 high, and notes the face asked for.
TEST_F(PictureScript, TableTextsPaintInEitherLanguageAndMustFitTheirBox) {
    std::vector<std::string> faces;
    auto render = [&faces](const std::string& face, int, const std::string& utf8,
                           wlc::TextMask& mask) {
        faces.push_back(face);
        int width = 0;
        for (size_t i = 0; i < utf8.size();) {
            const unsigned char lead = static_cast<unsigned char>(utf8[i]);
            const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            width += bytes == 3 ? 24 : 12;
            i += bytes;
        }
        mask.width = width;
        mask.height = 16;
        mask.alpha.assign(static_cast<size_t>(width) * 16, 255);
        return true;
    };
    auto paint = [&](const std::string& line, Language language, Image& out, std::string& error,
                     bool* usedTable = nullptr) {
        char dir[] = "/tmp/wl_pic_XXXXXX";
        if (!mkdtemp(dir)) return false;
        const std::string script = std::string(dir) + "/t.pic";
        FILE* f = std::fopen(script.c_str(), "w");
        std::fputs(("size 100 32\n" + line + "\n").c_str(), f);
        std::fclose(f);
        wlc::PictureContext ctx;
        ctx.folder = dir;
        ctx.renderText = render;
        ctx.language = language;
        const bool ok = wlc::PaintPicture(ctx, "t.pic", out, error);
        if (usedTable) *usedTable = ctx.usedTableText;
        std::remove(script.c_str());
        std::remove(dir);
        return ok;
    };
    const struct {
        const char* line;
        Language language;
        const char* refusal; // null: painted
        const char* face;
    } cases[] = {
        // ジャンプ is 96 pixels, Jump 48: the box of 60 holds only the English.
        {"text box=0,0,60,32 size=20 font=jp @ControlJump", Language::English, nullptr, "sans"},
        {"text box=0,0,60,32 size=20 font=jp @ControlJump", Language::Japanese,
         "the Japanese text @ControlJump", "jp"},
        // 設定 is 48 pixels, Settings 96.
        {"text box=0,0,60,32 size=20 font=jp @SettingsTitle", Language::Japanese, nullptr, "jp"},
        {"text box=0,0,60,32 size=20 font=jp @SettingsTitle", Language::English,
         "the English text @SettingsTitle", "sans"},
        // The outline counts: Jump with an outline of 7 is 62 pixels.
        {"text box=0,0,60,32 size=20 font=jp outline=200,200,200 ow=7 @ControlJump",
         Language::English, "the English text @ControlJump", "sans"},
        // Too high for the picture: a box reaching below it, the ink centred there.
        {"text box=0,20,60,32 size=20 font=jp @ControlJump", Language::English,
         "pixels high with its outline", "sans"},
        {"text box=0,0,60,32 size=20 font=jp @NoSuchText", Language::English,
         "no text NoSuchText in the game's text table", nullptr},
    };
    for (const auto& c : cases) {
        Image img;
        std::string error;
        faces.clear();
        bool usedTable = false;
        const bool ok = paint(c.line, c.language, img, error, &usedTable);
        const std::string label =
            std::string(c.line) + (c.language == Language::English ? " (English)" : " (Japanese)");
        if (c.refusal) {
            EXPECT_FALSE(ok) << label;
            EXPECT_NE(error.find(c.refusal), std::string::npos) << label << ": " << error;
        } else {
            EXPECT_TRUE(ok) << label << ": " << error;
            EXPECT_TRUE(usedTable) << label;
            EXPECT_NE(img.At(30, 16), 0u) << label;
        }
        if (c.face) {
            ASSERT_EQ(faces.size(), 1u) << label;
            EXPECT_EQ(faces[0], c.face) << label;
        }
    }
    // A quoted text is painted as it stands, in either language, and makes no English face.
    Image img;
    std::string error;
    bool usedTable = true;
    EXPECT_TRUE(
        paint("text box=0,0,100,32 size=20 \"Leap\"", Language::English, img, error, &usedTable))
        << error;
    EXPECT_FALSE(usedTable);
}

// A glyph sheet painted in two runs of characters, the second at its own size: each character
// lands in the cell its code gives counted from the sheet's base character.
TEST_F(PictureScript, GlyphSheetsPaintInRunsCountedFromTheirBase) {
    std::vector<int> sizes;
    auto render = [&sizes](const std::string&, int size, const std::string&, wlc::TextMask& mask) {
        sizes.push_back(size);
        mask.width = mask.height = 4;
        mask.alpha.assign(16, 255);
        return true;
    };
    auto paint = [&](const std::string& text, Image& out, std::string& error) {
        FILE* f = std::fopen((folder + "/t.pic").c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        wlc::PictureContext ctx;
        ctx.folder = folder;
        ctx.renderText = render;
        return wlc::PaintPicture(ctx, "t.pic", out, error);
    };
    Image img;
    std::string error;
    ASSERT_TRUE(paint("size 40 20\n"
                      "glyphs first=65 last=66 cols=4 cell=10 size=9\n"
                      "glyphs first=67 last=69 base=65 cols=4 cell=10 size=5\n",
                      img, error))
        << error;
    EXPECT_EQ(sizes, (std::vector<int>{9, 9, 5, 5, 5}));
    // A, B, C, D in the first row's four cells, E alone in the second row; each 4 x 4 block is
    // centred in its 10 x 10 cell.
    for (int cell = 0; cell < 5; ++cell) {
        SCOPED_TRACE(cell);
        const int cx = (cell % 4) * 10, cy = (cell / 4) * 10;
        EXPECT_NE(img.At(cx + 4, cy + 4), 0u);
        EXPECT_EQ(img.At(cx + 1, cy + 1), 0u);
    }
    EXPECT_EQ(img.At(14, 14), 0u);
    // A base after the first character would put the run before the sheet.
    EXPECT_FALSE(
        paint("size 40 20\nglyphs first=65 last=66 base=66 cols=4 cell=10 size=9\n", img, error));
    EXPECT_NE(error.find("base"), std::string::npos) << error;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(ContentTune, MacrosRepeatsChordsAndTheLoopLength) {
    wlc::Tune tune;
    std::string error;
    ASSERT_TRUE(
        wlc::ParseTune(Lines("tune x.mid test\ntempo 120\nmeter 4\n"
                             "define bar { c4/4 e4 g4 c5 }\n"
                             "track a channel=1 program=1\n [ $bar ]x2 | c4+e4+g4/1 |\nend\n"
                             "track d channel=10\n [ kick/4 snare ]x6\nend\n"),
                       tune, error))
        << error;
    ASSERT_EQ(tune.tracks.size(), 2u);
    EXPECT_EQ(tune.length, 3u * 4 * wlc::kTicksPerQuarter);
    EXPECT_EQ(tune.tracks[0].notes.size(), 8u + 3u);
    EXPECT_EQ(tune.tracks[0].notes[8].tick, 2u * 4 * wlc::kTicksPerQuarter);
    EXPECT_EQ(tune.tracks[0].notes[0].key, 60);
    EXPECT_EQ(tune.tracks[1].channel, 9);
    EXPECT_EQ(tune.tracks[1].notes[0].key, 36);
    EXPECT_DOUBLE_EQ(tune.Seconds(), 6.0);
    const std::vector<uint8_t> midi = wlc::EncodeMidi(tune);
    EXPECT_EQ(std::memcmp(midi.data(), "MThd", 4), 0);
    EXPECT_EQ(midi[11], 3) << "tempo track and two instrument tracks";
}

TEST(ContentTune, RefusesSourcesThatWouldNotLoopCleanly) {
    wlc::Tune tune;
    std::string error;
    EXPECT_FALSE(
        wlc::ParseTune(Lines("tune x.mid\ntrack a channel=1\n c4/4 | d4/1 |\nend\n"), tune, error));
    EXPECT_NE(error.find("bar line"), std::string::npos) << error;
    wlc::Tune unequal;
    EXPECT_FALSE(wlc::ParseTune(
        Lines("tune x.mid\ntrack a channel=1\n c4/1\nend\ntrack b channel=2\n c4/1 c4/1\nend\n"),
        unequal, error));
    EXPECT_NE(error.find("bars"), std::string::npos) << error;
    wlc::Tune badNote;
    EXPECT_FALSE(
        wlc::ParseTune(Lines("tune x.mid\ntrack a channel=1\n h4/1\nend\n"), badNote, error));
    wlc::Tune partial;
    EXPECT_FALSE(
        wlc::ParseTune(Lines("tune x.mid\ntrack a channel=1\n c4/2\nend\n"), partial, error));
}

TEST(ContentTune, DelayedEchoKeepsTheLoopLength) {
    wlc::Tune tune;
    std::string error;
    ASSERT_TRUE(wlc::ParseTune(Lines("tune x.mid\ntrack a channel=1\n c4/2 d4/2 |\nend\n"
                                     "track e channel=2 delay=240\n c4/2 d4/2 |\nend\n"),
                               tune, error))
        << error;
    ASSERT_EQ(tune.tracks[1].notes.size(), 2u);
    EXPECT_EQ(tune.tracks[1].notes[0].tick, 240u);
    EXPECT_LE(tune.tracks[1].notes[1].tick + tune.tracks[1].notes[1].length, tune.length);
}

TEST(ContentSound, RecipesMixVoicesIntoAPcmWave) {
    std::vector<wlc::Sound> sounds;
    std::string error;
    ASSERT_TRUE(wlc::BuildSounds(Lines("sound a.wav beep\n voice wave=square freq=440 dur=0.1\n"
                                       " voice wave=noise at=0.05 dur=0.1 vol=0.2\nend\n"),
                                 sounds, error))
        << error;
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].samples.size(), static_cast<size_t>(0.15 * wlc::kSampleRate));
    const std::vector<uint8_t> wav = wlc::EncodeWave(sounds[0].samples, wlc::kSampleRate);
    EXPECT_EQ(wav.size(), 46 + 2 * sounds[0].samples.size());
    EXPECT_EQ(std::memcmp(wav.data() + 38, "data", 4), 0) << "after an 18-byte format chunk";
    EXPECT_FALSE(wlc::BuildSounds(Lines("sound b.wav\n voice wave=organ\nend\n"), sounds, error));
    EXPECT_FALSE(wlc::BuildSounds(Lines("sound c.wav\nend\n"), sounds, error));
    EXPECT_FALSE(wlc::BuildSounds(Lines("sound d.wav\n voice dur=0.1\n"), sounds, error));
}

} // namespace
