// Loading pictures that another program wrote: every common BMP variant into a 16-bit slot, the
// 640-column cut, failures that leave the slot as it was, and the key colour match.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "graphics/blit.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/test_folder.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};
struct Source {
    int32_t width, height;
    std::vector<Rgb> pixels;
    Rgb at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Varied colours with black, a colour too dark for 16 bits and white in the top row.
Source Varied(int32_t width, int32_t height) {
    Source s{width, height, {}};
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++)
            s.pixels.push_back(Rgb{static_cast<uint8_t>(x * 37 + y * 11 + 40),
                                   static_cast<uint8_t>(x * 17 + y * 73 + 9),
                                   static_cast<uint8_t>(x * 101 + y * 29 + 77)});
    s.pixels[0] = {0, 0, 0};
    s.pixels[1] = {7, 3, 7};
    s.pixels[2] = {255, 255, 255};
    return s;
}

// Colours a 16-bit RGB565 file holds exactly: the writer scales each channel to its 5 or 6 bits
// and drops the fraction, so the top bits survive when the low ones are all set.
Source Coarse(int32_t width, int32_t height) {
    Source s = Varied(width, height);
    for (Rgb& p : s.pixels)
        p = Rgb{static_cast<uint8_t>(p.r | 7), static_cast<uint8_t>(p.g | 3),
                static_cast<uint8_t>(p.b | 7)};
    return s;
}

// Sixteen colours for a 4-bit palette, green first; two colours for a 1-bit one.
Source Sixteen() {
    Source s{8, 2, {}};
    for (int i = 0; i < 16; i++)
        s.pixels.push_back(Rgb{static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 16),
                               static_cast<uint8_t>(i * 8)});
    return s;
}
Source Two() {
    Source s{9, 3, {}};
    for (int i = 0; i < 27; i++)
        s.pixels.push_back(i % 4 == 1 ? Rgb{200, 100, 50} : Rgb{0, 0, 0});
    return s;
}

Source Flipped(const Source& s) {
    Source f = s;
    for (int32_t y = 0; y < s.height; y++)
        for (int32_t x = 0; x < s.width; x++)
            f.pixels[static_cast<size_t>(y) * s.width + x] = s.at(x, s.height - 1 - y);
    return f;
}

void WritePpm(const std::string& path, const Source& s) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << s.width << " " << s.height << "\n255\n";
    for (const Rgb& p : s.pixels)
        out.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; i--)
        v = v << 8 | b[at + i];
    return v;
}

struct Variant {
    const char* name;
    Source (*source)();
    const char* options; // convert options before the output
    const char* format;  // output prefix
    uint32_t bitCount, compression;
    bool topDown;
};

const Variant kVariants[] = {
    {"p8", [] { return Varied(20, 6); }, "-type palette -compress None", "BMP3:", 8, 0, false},
    {"rle8", [] { return Varied(20, 6); }, "-type palette -compress RLE", "BMP3:", 8, 1, false},
    {"p4", Sixteen, "-type palette", "BMP3:", 4, 0, false},
    {"p1", Two, "-type palette", "BMP3:", 1, 0, false},
    {"rgb565", [] { return Coarse(20, 6); }, "-define bmp:subtype=RGB565", "BMP:", 16, 3, false},
    {"t24", [] { return Varied(20, 6); }, "-type truecolor", "BMP3:", 24, 0, false},
    {"t32", [] { return Varied(21, 5); }, "-define bmp:format=bmp4 -type truecolormatte",
     "BMP:", 32, 3, false},
    {"topdown24", [] { return Varied(20, 6); }, "-type truecolor", "BMP3:", 24, 0, true},
    {"wide24", [] { return Varied(700, 4); }, "-type truecolor", "BMP3:", 24, 0, false},
};

class LoadImageTest : public GraphicsTest {
  protected:
    static void SetUpTestSuite() {
        haveConvert = std::system("command -v convert >/dev/null 2>&1") == 0;
    }
    void SetUp() override {
        GraphicsTest::SetUp();
        if (!haveConvert) GTEST_SKIP() << "ImageMagick's convert is not installed";
        folder = test_folder::Fresh();
        dir = folder.string() + "/";
    }
    // The variant's file, written by ImageMagick into the test's own folder when first asked for;
    // "" when convert failed.
    std::string Made(const std::string& name) {
        const std::string bmp = dir + name + ".bmp";
        if (std::filesystem::exists(bmp)) return bmp;
        for (const Variant& v : kVariants) {
            if (name != v.name) continue;
            const Source s = v.source();
            const std::string ppm = dir + v.name + ".ppm";
            // A top-down file: the picture written upside down, its rows then declared top row
            // first by a negative height.
            WritePpm(ppm, v.topDown ? Flipped(s) : s);
            const std::string cmd =
                "convert " + ppm + " " + v.options + " " + v.format + bmp + " 2>/dev/null";
            const bool made = std::system(cmd.c_str()) == 0;
            std::remove(ppm.c_str());
            EXPECT_TRUE(made) << cmd;
            if (!made) return "";
            if (v.topDown) {
                std::vector<uint8_t> b = ReadFile(bmp);
                const int32_t h = -static_cast<int32_t>(Le(b, 22, 4));
                for (int i = 0; i < 4; i++)
                    b[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(h) >> (8 * i));
                WriteFile(bmp, b);
            }
            return bmp;
        }
        ADD_FAILURE() << "no variant " << name;
        return "";
    }
    void TearDown() override {
        GraphicsTest::TearDown();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    Picture Expect(const Source& s, int32_t width) const {
        Picture p{width, s.height, {}};
        for (int32_t y = 0; y < s.height; y++)
            for (int32_t x = 0; x < width; x++)
                p.pixels.push_back(PackPixel(layout, s.at(x, y).r, s.at(x, y).g, s.at(x, y).b));
        return p;
    }
    static inline bool haveConvert = false;
    std::filesystem::path folder;
    std::string dir; // the folder, with a trailing '/'
};

TEST_P(LoadImageTest, EveryVariantArrivesUprightInTheScreenLayout) {
    int slot = 10;
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        const std::string bmp = Made(v.name);
        // The file is the variant it claims to be.
        const std::vector<uint8_t> bytes = ReadFile(bmp);
        ASSERT_GT(bytes.size(), 54u);
        EXPECT_EQ(Le(bytes, 28, 2), v.bitCount);
        EXPECT_EQ(Le(bytes, 30, 4), v.compression);
        EXPECT_EQ(static_cast<int32_t>(Le(bytes, 22, 4)) < 0, v.topDown);

        ASSERT_TRUE(LoadImageSlot(slot, bmp.c_str()));
        const Source s = v.source();
        const int32_t width = std::min(s.width, 640);
        const ImageSlot& is = ImageTable[slot];
        EXPECT_EQ(is.width, width);
        EXPECT_EQ(is.height, s.height);
        EXPECT_EQ(is.pitch, is.surface->pitch);
        EXPECT_EQ(is.colorKey, 0u);
        EXPECT_EQ(is.surface->colorKey, 0u);
        EXPECT_STREQ(is.fileName, bmp.c_str());
        EXPECT_TRUE(SamePixels(Expect(s, width), ReadSurface(is.surface, {0, 0, width, s.height})));
        slot++;
    }
}

TEST_P(LoadImageTest, BlackAndTheDarkestColoursAreTransparent) {
    const std::string bmp = Made("t24");
    ASSERT_TRUE(LoadImageSlot(0, bmp.c_str()));
    const Picture pic = ReadSurface(ImageTable[0].surface, {0, 0, 20, 6});
    EXPECT_EQ(pic.at(0, 0), 0); // black
    EXPECT_EQ(pic.at(1, 0), 0); // (7, 3, 7)
    EXPECT_EQ(pic.at(2, 0), layout.red | layout.green | layout.blue);
    const Picture background = Background();
    WriteSurface(backBuffer, background);
    DrawImage(0, 0, 0, 0, 0, 20, 6);
    const Picture screen = ReadScreen();
    EXPECT_EQ(screen.at(0, 0), background.at(0, 0));
    EXPECT_EQ(screen.at(1, 0), background.at(1, 0));
    EXPECT_EQ(screen.at(2, 0), pic.at(2, 0));
}

TEST_P(LoadImageTest, FailedLoadLeavesTheSlotAsItWas) {
    const std::string good = Made("p4");
    const std::string text = dir + "not-a-bitmap.bmp";
    WriteFile(text, std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'});
    std::vector<uint8_t> cut = ReadFile(Made("t24"));
    cut.resize(80);
    const std::string truncated = dir + "truncated.bmp";
    WriteFile(truncated, cut);
    const std::string longName = dir + std::string(300, 'x') + ".bmp";
    const std::string bad[] = {dir + "missing.bmp", text, truncated, dir, longName, ""};

    ASSERT_TRUE(LoadImageSlot(1, good.c_str()));
    const ImageSlot before = ImageTable[1];
    const Picture pixels = ReadSurface(before.surface, {0, 0, 8, 2});
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LoadImageSlot(2, name.c_str()));
        EXPECT_EQ(ImageTable[2].surface, nullptr);
        EXPECT_FALSE(LoadImageSlot(1, name.c_str()));
        EXPECT_EQ(ImageTable[1].surface, before.surface);
        EXPECT_STREQ(ImageTable[1].fileName, before.fileName);
        EXPECT_EQ(ImageTable[1].width, before.width);
        EXPECT_TRUE(SamePixels(pixels, ReadSurface(ImageTable[1].surface, {0, 0, 8, 2})));
    }
    EXPECT_FALSE(LoadImageSlot(2, nullptr));
    // A surface that can't be made.
    SetFault("CreateSurface");
    EXPECT_FALSE(LoadImageSlot(2, good.c_str()));
    EXPECT_FALSE(LoadImageSlot(1, good.c_str()));
    ClearFaults();
    EXPECT_EQ(ImageTable[2].surface, nullptr);
    EXPECT_EQ(ImageTable[1].surface, before.surface);
    // Slots outside the table.
    EXPECT_FALSE(LoadImageSlot(-1, good.c_str()));
    EXPECT_FALSE(LoadImageSlot(100, good.c_str()));
}

TEST_P(LoadImageTest, LoadingAgainReplacesTheSurface) {
    ASSERT_TRUE(LoadImageSlot(3, Made("p4").c_str()));
    ASSERT_TRUE(LoadImageSlot(3, Made("t24").c_str()));
    // The first surface is gone (the leak check at exit would name it); the second is in place.
    EXPECT_EQ(ImageTable[3].width, 20);
    EXPECT_TRUE(
        SamePixels(Expect(Varied(20, 6), 20), ReadSurface(ImageTable[3].surface, {0, 0, 20, 6})));
}

TEST_P(LoadImageTest, MatchingAColourLeavesThePictureUnchanged) {
    // The 16-colour picture's top-left pixel is pure green.
    ASSERT_TRUE(LoadImageSlot(4, Made("p4").c_str()));
    Surface* s = ImageTable[4].surface;
    const Picture pic = ReadSurface(s, {0, 0, 8, 2});
    const uint16_t green = PackPixel(layout, 0, 255, 0);
    ASSERT_EQ(pic.at(0, 0), green);

    struct Case {
        uint32_t colour, value;
    };
    const Case cases[] = {
        {0x00000000, 0},
        {0x000000FF, PackPixel(layout, 255, 0, 0)},
        {0x00FF0000, PackPixel(layout, 0, 0, 255)},
        {0x00204080, PackPixel(layout, 0x80, 0x40, 0x20)},
        {0x00070307, 0},     // too dark for 16 bits
        {0x00FFFFFF, green}, // white: the picture's own top-left value
        {CLR_INVALID, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(MatchSurfaceColor(s, c.colour), c.value);
        EXPECT_TRUE(SamePixels(pic, ReadSurface(s, {0, 0, 8, 2})));
    }
    // Without a device context the colour can't be written: the memory's own value comes back.
    SetFault("GetDC");
    EXPECT_EQ(MatchSurfaceColor(s, 0x000000FF), green);
    ClearFaults();
    // Without a lock there is no value.
    SetFault("LockSurface");
    EXPECT_EQ(MatchSurfaceColor(s, 0), 0xFFFFFFFFu);
    ClearFaults();
    EXPECT_TRUE(SamePixels(pic, ReadSurface(s, {0, 0, 8, 2})));
    EXPECT_EQ(MatchSurfaceColor(nullptr, 0), 0xFFFFFFFFu);

    // Keyed on white, the picture's own top-left value is its key.
    SetImageColorKey(4, 0x00FFFFFF);
    EXPECT_EQ(s->colorKey, green);
    EXPECT_TRUE(SamePixels(pic, ReadSurface(s, {0, 0, 8, 2})));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LoadImageTest, testing::Bool(), LayoutName);

} // namespace
