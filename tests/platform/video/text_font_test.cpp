// Which face the text uses when the machine's fonts differ: fontconfig is given a reduced set of
// the installed font files, and the lookup must pick a Japanese face or report that none exists.
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>
#include <cstring>
#include <string>
#include <vector>
#include "graphics/display.h"
#include "graphics/gditext.h"
#include "platform/headless/controls.h"
#include "platform/base/faults.h"
#include "platform/base/options.h"
#include "platform/video/text.h"
#include "platform/base/texts.h"
#include "tests/support/headless_start.h"

namespace {

const char kLatinOnly[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kIpaGothic[] = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
const char kIpaPGothic[] = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

class FontChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(kStartDisplay));
        // The platform starts fontconfig (with the machine's own configuration) on first use.
        ASSERT_STRNE(TextFontFile(), "");
        original = FcConfigReference(nullptr);
    }
    void TearDown() override {
        FcConfigSetCurrent(original);
        FcConfigDestroy(original);
        ResetTextState();
        ReleaseDisplay(nullptr);
    }
    // Makes fontconfig know only these files, and forgets the face found so far.
    void UseOnly(const std::vector<const char*>& files) {
        for (const char* f : files)
            ASSERT_EQ(access(f, R_OK), 0) << f << " is not installed";
        FcConfig* config = FcConfigCreate();
        for (const char* f : files)
            ASSERT_TRUE(FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f)));
        ASSERT_TRUE(FcConfigSetCurrent(config));
        FcConfigDestroy(config); // the current configuration keeps its own reference
        ResetTextState();
    }
    int Ink() const {
        int n = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                n += backBuffer->pixels[y * (backBuffer->pitch / 2) + x] != 0;
        return n;
    }
    FcConfig* original = nullptr;
};

TEST_F(FontChoiceTest, IpaGothicIsPreferred) {
    UseOnly({kLatinOnly, kIpaPGothic, kIpaGothic});
    EXPECT_STREQ(TextFontFile(), kIpaGothic);
}

TEST_F(FontChoiceTest, AnotherJapaneseFaceStandsInForIpaGothic) {
    UseOnly({kLatinOnly, kIpaPGothic});
    EXPECT_STREQ(TextFontFile(), kIpaPGothic);
    DrawGdiText(kErrorCaption, 20, 10, 10, 255, 255, 255);
    EXPECT_GT(Ink(), 50);
}

TEST_F(FontChoiceTest, WithoutAnyJapaneseFaceTextIsSkippedWithOneHint) {
    UseOnly({kLatinOnly});
    testing::internal::CaptureStderr();
    EXPECT_STREQ(TextFontFile(), "");
    for (int frame = 0; frame < 3; frame++) {
        DrawGdiText(kErrorCaption, 20, 10, 10, 255, 255, 255);
        DrawGdiText("FPS:60.000", 20, 5, 5, 255, 255, 255);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Ink(), 0);
    EXPECT_EQ(err, "whiskerleap: no Japanese font found, text is not shown; install "
                   "fonts-ipafont-gothic\n");
}

// The window starts the look-up ahead, on a thread of its own; the first text must then use the
// face a look-up of its own would have found, whatever fonts the machine has.
TEST_F(FontChoiceTest, LookUpAheadFindsTheSameFace) {
    const struct {
        std::vector<const char*> files;
        const char* face;
    } cases[] = {
        {{kLatinOnly, kIpaPGothic, kIpaGothic}, kIpaGothic},
        {{kLatinOnly, kIpaPGothic}, kIpaPGothic},
        {{kLatinOnly}, ""},
    };
    for (const auto& c : cases) {
        UseOnly(c.files);
        testing::internal::CaptureStderr();
        TextLookUpFaceAhead();
        EXPECT_STREQ(TextFontFile(), c.face) << c.files.size() << " font files";
        testing::internal::GetCapturedStderr();
    }
}

// A look-up started ahead does not hide the failure point from the first text.
TEST_F(FontChoiceTest, FailurePointStillFailsALookUpStartedAhead) {
    ResetTextState();
    TextLookUpFaceAhead();
    SetFault("FindJapaneseFont");
    testing::internal::CaptureStderr();
    EXPECT_STREQ(TextFontFile(), "");
    const std::string err = testing::internal::GetCapturedStderr();
    ClearFaults();
    EXPECT_NE(err.find("no Japanese font found"), std::string::npos) << err;
}

// The title's sizes opened ahead of the first text, and lines kept once rendered, draw what a
// face looked up and a line rendered at each draw would: the same pixels for every line, size,
// place and colour, also for a line drawn again after more lines than are kept came between.
TEST_F(FontChoiceTest, SizesOpenedAheadAndKeptLinesDrawTheSamePixels) {
    struct Line {
        std::string sjis;
        int32_t height, x, y;
        uint32_t colour;
    };
    std::vector<Line> lines;
    for (int i = 0; i < 10; i++)
        lines.push_back(
            {"line " + std::to_string(i), i % 2 ? 13 : 14, 5 + i, 20 + 30 * i, 0x00FFFFFF});
    lines.push_back({"line 0", 14, 300, 20, 0x00301818});  // rendered again after eviction
    lines.push_back({"line 9", 13, 301, 290, 0x0080F0FF}); // kept, at another place and colour
    lines.push_back({"line 9", 16, 302, 330, 0x0080F0FF}); // the same words at another size
    lines.push_back({kErrorCaption, 16, 300, 400, 0x0060E0FF});
    lines.push_back({kErrorCaption, -12, 300, 440, 0x0060E0FF});
    const auto draw = [&](bool fresh) {
        for (int y = 0; y < backBuffer->height; y++)
            std::memset(backBuffer->pixels + y * (backBuffer->pitch / 2), 0, backBuffer->width * 2);
        ResetTextState();
        if (!fresh) TextLookUpFaceAhead({14, 13, 16});
        for (const Line& l : lines) {
            if (fresh) ResetTextState();
            EXPECT_EQ(DrawTextOnSurface(backBuffer, l.sjis.data(), l.sjis.size(), l.height, l.x,
                                        l.y, l.colour),
                      DD_OK);
        }
        return std::vector<uint16_t>(
            backBuffer->pixels, backBuffer->pixels + backBuffer->height * (backBuffer->pitch / 2));
    };
    const std::vector<uint16_t> fresh = draw(true);
    EXPECT_GT(Ink(), 500);
    EXPECT_TRUE(draw(false) == fresh);
}

} // namespace
