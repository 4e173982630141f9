// The built data folder: every file of the manifest is there and is what the game's loaders
// expect. Pictures go through SDL's BMP decoder and the 16-bit conversion, tunes through
// FluidSynth's MIDI player, sounds through a RIFF reader.
#include <SDL.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <iterator>
#include "game/setup.h"
#include "tests/support/picture_manifest.h"
#include "tools/content/image.h"
#include "tools/content/level.h"

namespace {

std::string DataDir() {
    // The tests run in the build's tests/ folder; the data folder is beside it.
    const char* build = std::getenv("WL_BUILD_DIR");
    return std::string(build && *build ? build : "..") + "/data/";
}

// Counts the pixels of rect (x, y, w, h) that stay visible in RGB565.
int VisibleIn565(SDL_Surface* s, int x, int y, int w, int h) {
    int n = 0;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            n += reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                   py * s->pitch)[px] != 0;
    return n;
}

TEST(ContentFiles, EveryPictureDecodesAtItsSizeAndKeepsItsVisiblePixelsIn565) {
    const std::vector<ContentPicture> pictures = ReadContentPictures();
    ASSERT_EQ(pictures.size(), std::size(kImageManifest));
    for (const ImageManifestEntry& entry : kImageManifest) {
        SCOPED_TRACE(entry.fileName);
        // The file the game loads, at the least size the content promises for its slot.
        const ContentPicture* found = nullptr;
        for (const ContentPicture& c : pictures)
            if (c.slot == entry.slot) found = &c;
        ASSERT_NE(found, nullptr);
        const ContentPicture& p = *found;
        ASSERT_EQ(entry.fileName, "data/" + p.file);
        SDL_Surface* bmp = SDL_LoadBMP((DataDir() + p.file).c_str());
        ASSERT_NE(bmp, nullptr) << SDL_GetError();
        EXPECT_GE(bmp->w, p.minWidth);
        EXPECT_GE(bmp->h, p.minHeight);
        EXPECT_LE(bmp->w, 640) << "the loader keeps only 640 columns";
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGB888, 0);
        SDL_Surface* s565 = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGB565, 0);
        ASSERT_NE(rgb, nullptr);
        ASSERT_NE(s565, nullptr);
        int visible = 0, vanished = 0;
        for (int y = 0; y < rgb->h; ++y)
            for (int x = 0; x < rgb->w; ++x) {
                const uint32_t c =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                      y * rgb->pitch)[x] &
                    0xFFFFFF;
                const uint16_t d = reinterpret_cast<const uint16_t*>(
                    static_cast<const uint8_t*>(s565->pixels) + y * s565->pitch)[x];
                visible += c != 0;
                vanished += c != 0 && d == 0;
            }
        EXPECT_GT(visible, 0);
        EXPECT_EQ(vanished, 0) << "pixels meant to be seen would become the colour key";
        SDL_FreeSurface(s565);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(bmp);
    }
}

TEST(ContentFiles, EveryCellTheGameCutsHasSomethingToShow) {
    // Each cat frame, digit, gauge row, warning frame and upper-case glyph is drawn alone, so
    // none of them may be empty.
    struct Cells {
        const char* file;
        int cellW, cellH, count, columns;
    };
    const Cells cells[] = {
        {"neko01.bmp", 64, 64, 4, 4},  {"neko02.bmp", 64, 64, 2, 2},   {"neko03.bmp", 64, 64, 2, 2},
        {"neko05.bmp", 64, 64, 4, 4},  {"neko06.bmp", 64, 64, 2, 2},   {"neko07.bmp", 64, 64, 2, 2},
        {"neko08.bmp", 64, 64, 2, 2},  {"suuji.bmp", 32, 32, 10, 10},  {"power.bmp", 64, 16, 6, 1},
        {"moji10.bmp", 224, 32, 2, 1}, {"moji11.bmp", 32, 32, 26, 15}, {"back.bmp", 32, 32, 2, 2},
    };
    for (const Cells& c : cells) {
        SCOPED_TRACE(c.file);
        SDL_Surface* bmp = SDL_LoadBMP((DataDir() + c.file).c_str());
        ASSERT_NE(bmp, nullptr);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGB565, 0);
        ASSERT_NE(s, nullptr);
        for (int i = 0; i < c.count; ++i)
            EXPECT_GT(VisibleIn565(s, (i % c.columns) * c.cellW, (i / c.columns) * c.cellH, c.cellW,
                                   c.cellH),
                      20)
                << "cell " << i;
        SDL_FreeSurface(s);
        SDL_FreeSurface(bmp);
    }
}

TEST(ContentFiles, TheGaugeRowsDifferFromEachOther) {
    SDL_Surface* bmp = SDL_LoadBMP((DataDir() + "power.bmp").c_str());
    ASSERT_NE(bmp, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGB888, 0);
    ASSERT_NE(s, nullptr);
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 y * s->pitch)[x] &
               0xFFFFFF;
    };
    // The visible right half of each row, sampled in its middle line.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            int differ = 0;
            for (int x = 32; x < 64; ++x)
                differ += pixel(x, a * 16 + 9) != pixel(x, b * 16 + 9);
            EXPECT_GT(differ, 16) << "rows " << a << " and " << b;
        }
    SDL_FreeSurface(s);
    SDL_FreeSurface(bmp);
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(ContentFiles, TenShortDistinctPcmWaves) {
    std::vector<std::vector<uint8_t>> all;
    for (int i = 1; i <= 10; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.wav", i);
        SCOPED_TRACE(name);
        std::vector<uint8_t> b;
        ASSERT_TRUE(wlc::ReadFileBytes(DataDir() + name, b));
        ASSERT_GE(b.size(), 46u);
        EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
        EXPECT_EQ(Le32(b, 4), b.size() - 8);
        EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
        const uint32_t fmtSize = Le32(b, 16);
        EXPECT_GE(fmtSize, 16u);
        EXPECT_EQ(Le16(b, 20), 1) << "PCM";
        const int channels = Le16(b, 22), bits = Le16(b, 34);
        const uint32_t rate = Le32(b, 24);
        EXPECT_EQ(bits, 16);
        EXPECT_EQ(Le16(b, 32), channels * 2);
        EXPECT_EQ(Le32(b, 28), rate * channels * 2);
        const size_t data = 20 + fmtSize;
        ASSERT_EQ(std::memcmp(b.data() + data, "data", 4), 0);
        const uint32_t bytes = Le32(b, data + 4);
        EXPECT_EQ(data + 8 + bytes, b.size());
        const double seconds = bytes / double(rate * channels * 2);
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 1.5) << "an effect is short";
        int peak = 0;
        for (size_t k = data + 8; k + 1 < b.size(); k += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(Le16(b, k))));
        EXPECT_GT(peak, 8000) << "audible";
        all.push_back(std::vector<uint8_t>(b.begin() + static_cast<long>(data) + 8, b.end()));
    }
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b)
            EXPECT_NE(all[a], all[b]) << a + 1 << " and " << b + 1;
}

// A standard MIDI file read back: its track chunks, their end ticks and whether every note that
// starts also stops before the end (so the loop restarts without a hanging note).
struct MidiSummary {
    int format = -1, tracks = 0, division = 0;
    std::vector<uint32_t> endTicks;
    int notes = 0, drumNotes = 0, unfinished = 0;
    uint32_t tempo = 500000;
};

bool ReadMidi(const std::vector<uint8_t>& b, MidiSummary& m) {
    auto be = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | b[at + i];
        return v;
    };
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0) return false;
    m.format = static_cast<int>(be(8, 2));
    m.tracks = static_cast<int>(be(10, 2));
    m.division = static_cast<int>(be(12, 2));
    size_t at = 14;
    for (int t = 0; t < m.tracks; ++t) {
        if (at + 8 > b.size() || std::memcmp(b.data() + at, "MTrk", 4) != 0) return false;
        const size_t end = at + 8 + be(at + 4, 4);
        if (end > b.size()) return false;
        size_t p = at + 8;
        uint32_t tick = 0;
        uint8_t status = 0;
        int open[16][128] = {};
        bool ended = false;
        while (p < end && !ended) {
            uint32_t delta = 0;
            do
                delta = (delta << 7) | (b[p] & 0x7F);
            while (b[p++] & 0x80);
            tick += delta;
            if (b[p] & 0x80) status = b[p++];
            if (status == 0xFF) {
                const uint8_t type = b[p++];
                const uint8_t len = b[p++];
                if (type == 0x51) m.tempo = be(p, 3);
                if (type == 0x2F) ended = true;
                p += len;
            } else {
                const int kind = status >> 4, ch = status & 15;
                const uint8_t d1 = b[p++];
                const uint8_t d2 = (kind == 0xC || kind == 0xD) ? 0 : b[p++];
                if (kind == 0x9 && d2 > 0) {
                    ++open[ch][d1];
                    ++m.notes;
                    m.drumNotes += ch == 9;
                } else if (kind == 0x8 || (kind == 0x9 && d2 == 0)) {
                    if (open[ch][d1] > 0) --open[ch][d1];
                }
            }
        }
        if (!ended) return false;
        for (auto& ch : open)
            for (int n : ch)
                m.unfinished += n;
        m.endTicks.push_back(tick);
        at = end;
    }
    return true;
}

TEST(ContentFiles, FiveTunesLoopCleanlyWithinTheirLength) {
    for (int i = 0; i < 5; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.mid", i);
        SCOPED_TRACE(name);
        std::vector<uint8_t> b;
        ASSERT_TRUE(wlc::ReadFileBytes(DataDir() + name, b));
        MidiSummary m;
        ASSERT_TRUE(ReadMidi(b, m));
        EXPECT_EQ(m.format, 1);
        EXPECT_GE(m.tracks, 4) << "tempo track, melody, harmony, bass, drums";
        EXPECT_GT(m.notes, 200);
        EXPECT_GT(m.drumNotes, 20) << "drums on channel 10";
        EXPECT_EQ(m.unfinished, 0);
        for (uint32_t e : m.endTicks)
            EXPECT_EQ(e, m.endTicks[0]) << "every track ends at the loop point";
        const double seconds = m.endTicks[0] / double(m.division) * (m.tempo / 1e6);
        EXPECT_GE(seconds, 40.0);
        EXPECT_LE(seconds, 120.0);
    }
}

TEST(ContentFiles, FluidSynthPlaysEveryTuneToItsOwnLength) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    const bool haveFont =
        fluid_synth_sfload(synth, "/usr/share/sounds/sf2/TimGM6mb.sf2", 1) != FLUID_FAILED ||
        fluid_synth_sfload(synth, "/usr/share/sounds/sf2/default-GM.sf2", 1) != FLUID_FAILED;
    ASSERT_TRUE(haveFont);
    for (int i = 0; i < 5; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.mid", i);
        SCOPED_TRACE(name);
        const std::string path = DataDir() + name;
        EXPECT_TRUE(fluid_is_midifile(path.c_str()));
        std::vector<uint8_t> b;
        ASSERT_TRUE(wlc::ReadFileBytes(path, b));
        MidiSummary m;
        ASSERT_TRUE(ReadMidi(b, m));
        fluid_player_t* player = new_fluid_player(synth);
        ASSERT_EQ(fluid_player_add(player, path.c_str()), FLUID_OK);
        ASSERT_EQ(fluid_player_play(player), FLUID_OK);
        std::vector<int16_t> audio(2 * 4410);
        int peak = 0;
        for (int block = 0; block < 20; ++block) { // two seconds
            fluid_synth_write_s16(synth, 4410, audio.data(), 0, 2, audio.data(), 1, 2);
            for (int16_t s : audio)
                peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_EQ(static_cast<uint32_t>(fluid_player_get_total_ticks(player)), m.endTicks[0]);
        EXPECT_GT(fluid_player_get_current_tick(player), 0);
        EXPECT_GT(peak, 1000) << "the opening sounds";
        fluid_player_stop(player);
        fluid_player_join(player);
        delete_fluid_player(player);
        fluid_synth_system_reset(synth);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

TEST(ContentFiles, FourLevelFilesOfTheRightShape) {
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "map" + std::to_string(i) + ".dat";
        SCOPED_TRACE(name);
        std::vector<uint8_t> b;
        ASSERT_TRUE(wlc::ReadFileBytes(DataDir() + name, b));
        ASSERT_EQ(b.size(), 20002u);
        EXPECT_EQ(b[0], 100);
        EXPECT_EQ(b[1], 50);
    }
}

TEST(ContentFiles, EveryPitDarkensIntoTheDepth) {
    // A gap in the ground must read as a drop, not as a column: in every level, each column open
    // from the ground's top row (41) to the bottom shows a tile there that darkens from its upper
    // edge to a dark lower one, and dark tiles below it.
    SDL_Surface* bmp = SDL_LoadBMP((DataDir() + "shita.bmp").c_str());
    ASSERT_NE(bmp, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(bmp);
    ASSERT_NE(s, nullptr);
    // The mean brightness (0-255) of rows y0..y0+rows-1 of a ground tile.
    auto brightness = [&](int tile, int y0, int rows) {
        const int tx = (tile % 20) * 32, ty = (tile / 20) * 32;
        long sum = 0;
        for (int y = ty + y0; y < ty + y0 + rows; ++y)
            for (int x = tx; x < tx + 32; ++x) {
                const uint32_t c = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
                sum += ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255);
            }
        return static_cast<int>(sum / (3 * 32 * rows));
    };
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "map" + std::to_string(i) + ".dat";
        SCOPED_TRACE(name);
        std::vector<uint8_t> b;
        wlc::Level level;
        std::string error;
        ASSERT_TRUE(wlc::ReadFileBytes(DataDir() + name, b));
        ASSERT_TRUE(wlc::DecodeLevel(b, level, error)) << error;
        int pits = 0;
        for (int col = 0; col < kLevelColumns; ++col) {
            bool open = true;
            for (int row = 41; row < kLevelRows; ++row)
                open = open && level.object[row * kLevelColumns + col] != kCellSolid;
            if (!open) continue;
            ++pits;
            SCOPED_TRACE(col);
            const int mouth = level.ground[41 * kLevelColumns + col];
            EXPECT_LT(brightness(mouth, 28, 4), brightness(mouth, 0, 4) - 20);
            EXPECT_LT(brightness(mouth, 28, 4), 60);
            for (int row = 42; row < kLevelRows; ++row)
                EXPECT_LT(brightness(level.ground[row * kLevelColumns + col], 0, 32), 60)
                    << "row " << row;
        }
        EXPECT_GT(pits, 0);
    }
    SDL_FreeSurface(s);
}

// The ink of a picture's rectangle: its left, right and bottom columns and rows, -1 when empty.
struct Ink {
    int left = -1, right = -1, bottom = -1;
};
Ink InkOf(SDL_Surface* s, int x0, int y0, int w, int h) {
    Ink ink;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                  y * s->pitch)[x] != 0) {
                if (ink.left < 0 || x < ink.left) ink.left = x;
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

SDL_Surface* Load565(const char* file) {
    SDL_Surface* bmp = SDL_LoadBMP((DataDir() + file).c_str());
    if (!bmp) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(bmp);
    return s;
}

TEST(ContentFiles, CapitalsAndDigitsStandOnOneBaselineWithAGapBetweenCells) {
    // A line of glyph text puts cells 32 pixels apart: each glyph keeps clear of its cell's
    // sides, and the capitals (no descenders) and the digits end on the same row.
    for (const char* file : {"moji11.bmp", "suuji.bmp"}) {
        SCOPED_TRACE(file);
        SDL_Surface* s = Load565(file);
        ASSERT_NE(s, nullptr);
        const bool letters = std::string(file) == "moji11.bmp";
        std::set<int> baselines;
        for (int g = 0; g < (letters ? 26 : 10); ++g) {
            const int cx = (g % (letters ? 15 : 10)) * 32, cy = (g / (letters ? 15 : 10)) * 32;
            const Ink ink = InkOf(s, cx, cy, 32, 32);
            ASSERT_GE(ink.left, 0) << "glyph " << g;
            EXPECT_GE(ink.left - cx, 3) << "glyph " << g;
            EXPECT_LE(ink.right - cx, 28) << "glyph " << g;
            if (!letters || std::string("JQ").find(static_cast<char>('A' + g)) == std::string::npos)
                baselines.insert(ink.bottom - cy);
        }
        EXPECT_LE(*baselines.rbegin() - *baselines.begin(), 1) << "bottoms differ";
        SDL_FreeSurface(s);
    }
}

TEST(ContentFiles, CapitalsFillTheirCellsSoThatASpaceReadsAsAWordGap) {
    // The ending's lines are capitals one per 32-pixel cell and a space is an empty cell: with
    // each capital at least 19 pixels wide the gap inside a word is at most 13 pixels, while the
    // gap around a space is at least 32 plus the cells' own margins, over twice as wide.
    SDL_Surface* s = Load565("moji11.bmp");
    ASSERT_NE(s, nullptr);
    int widestGap = 0, leastLeft = 32, leastRight = 32;
    for (int g = 0; g < 26; ++g) {
        SCOPED_TRACE(static_cast<char>('A' + g));
        const int cx = (g % 15) * 32, cy = (g / 15) * 32;
        const Ink ink = InkOf(s, cx, cy, 32, 32);
        ASSERT_GE(ink.left, 0);
        EXPECT_GE(ink.right - ink.left + 1, 19);
        widestGap = std::max(widestGap, 32 - (ink.right - ink.left + 1));
        leastLeft = std::min(leastLeft, ink.left - cx);
        leastRight = std::min(leastRight, cx + 31 - ink.right);
    }
    EXPECT_GE(leastRight + 32 + leastLeft, 2 * widestGap);
    SDL_FreeSurface(s);
}

TEST(ContentFiles, InterludeTextsShareTheCatsCentreLine) {
    // The interlude centres its column on the screen (kInterludeCentreX, game/scene.h): the cat
    // stands on that line, the result and game-over texts are centred in their pictures, which
    // are centred on it, and the lives line is centred at x 80 of its label.
    for (const char* file :
         {"moji07.bmp", "moji08.bmp", "moji09.bmp", "moji05.bmp", "moji04.bmp"}) {
        SCOPED_TRACE(file);
        SDL_Surface* s = Load565(file);
        ASSERT_NE(s, nullptr);
        const bool lives = std::string(file) == "moji04.bmp";
        Ink ink = InkOf(s, 0, 0, lives ? 130 : s->w, 32);
        int right = ink.right;
        // The lives label ends with the digit the game draws at x 130 to 162.
        if (lives) right = 161;
        const int centre = (ink.left + right) / 2;
        const int want = lives ? 80 : s->w / 2;
        EXPECT_GE(centre, want - 8);
        EXPECT_LE(centre, want + 8);
        SDL_FreeSurface(s);
    }
}

TEST(ContentFiles, TheLeapingFramesAreNoWalkingFrames) {
    // Each frame of the rising sheets differs from every walking frame of the same side in a good
    // part of its pixels, so that a jump reads as a jump.
    for (auto [rise, walk] :
         {std::pair{"neko03.bmp", "neko01.bmp"}, {"neko07.bmp", "neko05.bmp"}}) {
        SCOPED_TRACE(rise);
        SDL_Surface* r = Load565(rise);
        SDL_Surface* w = Load565(walk);
        ASSERT_TRUE(r && w);
        auto px = [](SDL_Surface* s, int x, int y) {
            return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                     y * s->pitch)[x];
        };
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 4; ++b) {
                int differ = 0;
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x)
                        differ += (px(r, a * 64 + x, y) != 0) != (px(w, b * 64 + x, y) != 0);
                EXPECT_GT(differ, 600) << "rising frame " << a << ", walking frame " << b;
            }
        SDL_FreeSurface(r);
        SDL_FreeSurface(w);
    }
}

TEST(ContentFiles, TheTwoRisingFramesAreOneLeap) {
    // A rising sheet's two frames take turns every second frame of a jump, so they show one
    // pose: their shapes differ only in a few trailing details, far less than from a walk.
    for (const char* file : {"neko03.bmp", "neko07.bmp"}) {
        SCOPED_TRACE(file);
        SDL_Surface* s = Load565(file);
        ASSERT_NE(s, nullptr);
        auto painted = [s](int x, int y) {
            return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                     y * s->pitch)[x] != 0;
        };
        int differ = 0, shape = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                differ += painted(x, y) != painted(64 + x, y);
                shape += painted(x, y);
            }
        EXPECT_GT(shape, 1200);
        EXPECT_LT(differ, 150);
        SDL_FreeSurface(s);
    }
}

} // namespace
