// The title's typewriter: byte-pair typing, line wrapping and scrolling, the step accumulator,
// its never-reset state, and the four lines drawn in the gothic face.
// With WL_TYPEWRITER_PICTURE=<file.bmp> set, the four-line frame is also written as a picture.
#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "game/glyph.h"
#include "graphics/display.h"
#include "platform/headless/controls.h"
#include "platform/base/options.h"
#include "platform/base/sjis.h"
#include "platform/video/text.h"
#include "core/records.h"
#include "platform/base/texts.h"
#include "tests/support/headless_start.h"

namespace {

constexpr uint16_t kPaper = 0xFFFF; // white behind the black text

// The title message and then two lines of this test's own, so that all four lines are used
// without a scroll: 30 + 30 + 30 + 28 bytes.
std::string FourLineMessage() {
    std::string text = kTextTitleMessage;
    // Eight ideographic spaces end the third line; "ジャンプしてほしをあつめよう" is the fourth.
    for (int i = 0; i < 8; i++)
        text += "\x81\x40";
    text += Utf8ToSjis("\xe3\x82\xb8\xe3\x83\xa3\xe3\x83\xb3\xe3\x83\x97\xe3\x81\x97\xe3\x81\xa6"
                       "\xe3\x81\xbb\xe3\x81\x97\xe3\x82\x92\xe3\x81\x82\xe3\x81\xa4\xe3\x82\x81"
                       "\xe3\x82\x88\xe3\x81\x86");
    return text;
}

// ASCII bytes that differ pair by pair, so every line's content shows where it came from.
std::string Numbered(size_t length) {
    std::string text;
    for (size_t i = 0; i < length; i++)
        text += static_cast<char>('A' + (i / 2) % 26 + ((i % 2) ? 32 : 0));
    return text;
}

void WriteBmp(const char* path, const Surface* s) {
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr) << path;
    const uint32_t rowBytes = static_cast<uint32_t>(s->width) * 3;
    const uint32_t imageBytes = rowBytes * s->height;
    uint8_t header[54] = {'B', 'M'};
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            header[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(2, 54 + imageBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(s->width));
    put32(22, static_cast<uint32_t>(s->height));
    header[26] = 1;
    header[28] = 24;
    put32(34, imageBytes);
    std::fwrite(header, 1, sizeof header, f);
    std::vector<uint8_t> row(rowBytes);
    for (int y = s->height - 1; y >= 0; y--) {
        for (int x = 0; x < s->width; x++) {
            const uint16_t p = s->pixels[y * (s->pitch / 2) + x];
            row[3 * x + 0] = static_cast<uint8_t>((p & 0x1F) << 3);
            row[3 * x + 1] = static_cast<uint8_t>(((p >> 5) & 0x3F) << 2);
            row[3 * x + 2] = static_cast<uint8_t>((p >> 11) << 3);
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
}

class TypewriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(kStartDisplay));
        // Each test starts a fresh run's typewriter; the game itself never does this.
        typewriter = Typewriter{};
        FrameDelta = 1.0f; // 300 a call: one step each call
    }
    void TearDown() override { ReleaseDisplay(nullptr); }

    void Calls(const char* text, int n) {
        for (int i = 0; i < n; i++)
            TypeMessage(text);
    }
    std::string Line(int i) const { return typewriter.textLines[i]; }
    uint16_t Pixel(int x, int y) const {
        return backBuffer->pixels[y * (backBuffer->pitch / 2) + x];
    }
    int CountNot(uint16_t background) const {
        int n = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                n += Pixel(x, y) != background;
        return n;
    }
};

TEST_F(TypewriterTest, RunStartsEmptyWithSpeed300) {
    const Typewriter fresh{};
    EXPECT_EQ(fresh.typeSpeed, 300);
    EXPECT_EQ(fresh.messageCopied, 0);
    EXPECT_EQ(fresh.messagePos, 0);
    EXPECT_EQ(fresh.typeAccumulator, 0.0f);
    for (char c : fresh.messageBuffer)
        ASSERT_EQ(c, 0);
}

TEST_F(TypewriterTest, TitleMessageTypesIntoLinesOf30And30And14AndNeverScrolls) {
    const std::string message = kTextTitleMessage;
    ASSERT_EQ(message.size(), 74u);
    for (int step = 1; step <= 37; step++) {
        TypeMessage(kTextTitleMessage);
        ASSERT_EQ(typewriter.messagePos, 2 * step);
    }
    EXPECT_EQ(Line(0), message.substr(0, 30));
    EXPECT_EQ(Line(1), message.substr(30, 30));
    EXPECT_EQ(Line(2), message.substr(60, 14));
    EXPECT_EQ(Line(3), "");
    EXPECT_EQ(typewriter.typeRow, 2u);
    EXPECT_EQ(typewriter.typeColumn, 14u);
    Calls(kTextTitleMessage, 200);
    EXPECT_EQ(typewriter.messagePos, 74);
    EXPECT_EQ(Line(0), message.substr(0, 30));
    EXPECT_EQ(Line(2), message.substr(60, 14));
    // Double-byte characters stay whole: every line converts back without a stray byte.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(Utf8ToSjis(SjisToUtf8(Line(i))), Line(i)) << "line " << i;
}

TEST_F(TypewriterTest, AStepComesWhenTheAccumulatorReaches50AndDropsTheExcess) {
    struct Case {
        float delta;
        int callsPerStep;
    };
    // 16 ms: 4.8 a call, 52.8 after 11 calls; 17 ms: 5.1 a call, 51 after 10; 1/6 s: exactly 50
    // each call; ten seconds: 3000 a call, still one step.
    const Case cases[] = {{0.016f, 11}, {0.017f, 10}, {1.0f / 6.0f, 1}, {10.0f, 1}};
    for (const Case& c : cases) {
        typewriter = Typewriter{};
        FrameDelta = c.delta;
        for (int step = 1; step <= 3; step++) {
            Calls(kTextTitleMessage, c.callsPerStep - 1);
            EXPECT_EQ(typewriter.messagePos, 2 * (step - 1)) << c.delta;
            TypeMessage(kTextTitleMessage);
            EXPECT_EQ(typewriter.messagePos, 2 * step) << c.delta;
            EXPECT_EQ(typewriter.typeAccumulator, 0.0f) << c.delta;
        }
    }
    typewriter = Typewriter{};
    FrameDelta = 0;
    Calls(kTextTitleMessage, 1000);
    EXPECT_EQ(typewriter.messagePos, 0);
    EXPECT_EQ(typewriter.messageCopied, 1);
}

TEST_F(TypewriterTest, LongerMessageScrollsAtTheStepThatFillsTheFourthLine) {
    const std::string message = Numbered(140);
    Calls(message.c_str(), 59);
    EXPECT_EQ(Line(0), message.substr(0, 30));
    EXPECT_EQ(Line(3), message.substr(90, 28));
    TypeMessage(message.c_str()); // the fourth line's 29th and 30th bytes
    EXPECT_EQ(Line(0), message.substr(30, 30));
    EXPECT_EQ(Line(1), message.substr(60, 30));
    EXPECT_EQ(Line(2), message.substr(90, 30));
    EXPECT_EQ(Line(3), "");
    EXPECT_EQ(typewriter.typeRow, 3u);
    EXPECT_EQ(typewriter.typeColumn, 0u);
    TypeMessage(message.c_str());
    EXPECT_EQ(Line(3), message.substr(120, 2));
    Calls(message.c_str(), 100);
    EXPECT_EQ(Line(2), message.substr(90, 30));
    EXPECT_EQ(Line(3), message.substr(120, 20));
    EXPECT_EQ(typewriter.messagePos, 140);
    // Scrolled lines keep their terminators.
    for (const auto& line : typewriter.textLines) {
        EXPECT_EQ(line[30], 0);
        EXPECT_EQ(line[31], 0);
    }
}

TEST_F(TypewriterTest, OnlyTheFirstTextIsTypedAndTypingResumesWhereItStopped) {
    Calls("ABCDEFGH", 2);
    EXPECT_EQ(Line(0), "ABCD");
    // The title scene left and came back with another text: typing goes on with the first.
    Calls("WXYZWXYZWXYZ", 10);
    EXPECT_EQ(Line(0), "ABCDEFGH");
    EXPECT_STREQ(typewriter.messageBuffer, "ABCDEFGH");
    EXPECT_EQ(typewriter.messagePos, 8);
}

TEST_F(TypewriterTest, OddLengthMessageTypesItsLastByteWithTheZero) {
    Calls("ABCDE", 3);
    EXPECT_EQ(Line(0), "ABCDE");
    EXPECT_EQ(typewriter.messagePos, 6);
    EXPECT_EQ(typewriter.typeColumn, 6u);
    Calls("ABCDE", 5);
    EXPECT_EQ(typewriter.messagePos, 6);
}

TEST_F(TypewriterTest, LongMessagesAreCutAt1023BytesAndTheBufferEndEndsTyping) {
    // 1023 bytes, odd: the last step takes the final 'Z' with the buffer's closing zero, and
    // the position then stands at the end of the buffer.
    std::string message(1022, 'x');
    message += 'Z';
    message += std::string(500, 'q'); // cut off
    Calls(message.c_str(), 511);
    EXPECT_EQ(typewriter.messagePos, 1022);
    TypeMessage(message.c_str());
    EXPECT_EQ(typewriter.messagePos, 1024);
    EXPECT_EQ(typewriter.messageBuffer[1022], 'Z');
    EXPECT_EQ(typewriter.messageBuffer[1023], 0);
    // 512 steps: 34 full lines scrolled through, then the pairs "xx" and "Z" with the zero.
    EXPECT_EQ(Line(2), std::string(30, 'x'));
    EXPECT_EQ(Line(3), "xxZ");
    const Typewriter before = typewriter;
    Calls(message.c_str(), 50);
    EXPECT_EQ(typewriter.messagePos, 1024);
    EXPECT_EQ(std::memcmp(&before.textLines, &typewriter.textLines, sizeof before.textLines), 0);
}

TEST_F(TypewriterTest, NothingIsDrawnWhileAllLinesAreEmpty) {
    FillSurface(backBuffer, Rect{0, 0, 640, 480}, kPaper);
    FrameDelta = 0.016f;
    Calls(kTextTitleMessage, 10); // no step yet
    EXPECT_EQ(CountNot(kPaper), 0);
    TypeMessage(kTextTitleMessage);
    EXPECT_GT(CountNot(kPaper), 0);
    // An empty message never types anything.
    typewriter = Typewriter{};
    FillSurface(backBuffer, Rect{0, 0, 640, 480}, kPaper);
    FrameDelta = 1.0f;
    Calls("", 20);
    Calls(nullptr, 2);
    EXPECT_EQ(typewriter.messagePos, 0);
    EXPECT_EQ(CountNot(kPaper), 0);
}

TEST_F(TypewriterTest, FourLinesAreDrawnInBlackInsideTheirLineBoxesOnly) {
    ASSERT_STRNE(TextFontFile(), "") << "install fonts-ipafont-gothic";
    const std::string message = FourLineMessage();
    ASSERT_EQ(message.size(), 118u);
    Calls(message.c_str(), 59);
    ASSERT_EQ(Line(3).size(), 28u);
    ASSERT_EQ(Line(0), message.substr(0, 30));
    // Draw the finished frame once more onto white paper, without a step.
    FillSurface(backBuffer, Rect{0, 0, 640, 480}, kPaper);
    FrameDelta = 0;
    TypeMessage(message.c_str());
    if (const char* path = std::getenv("WL_TYPEWRITER_PICTURE")) WriteBmp(path, backBuffer);

    // Line i: a 20-pixel cell from (172, 282 + 24 i), at most 15 full-width characters wide.
    int inkPerLine[4] = {};
    int rightmost[4] = {0, 0, 0, 0};
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            const uint16_t p = Pixel(x, y);
            if (p == kPaper) continue;
            ASSERT_EQ(p, 0x0000) << "only black ink, at " << x << "," << y;
            int line = -1;
            for (int i = 0; i < 4; i++)
                if (y >= 282 + 24 * i && y < 282 + 24 * i + 20 && x >= 172 && x < 172 + 15 * 20)
                    line = i;
            ASSERT_GE(line, 0) << "ink outside every line box at " << x << "," << y;
            inkPerLine[line]++;
            rightmost[line] = std::max(rightmost[line], x);
        }
    }
    for (int i = 0; i < 4; i++)
        EXPECT_GT(inkPerLine[i], 200) << "line " << i;
    // Line 0 ends in three ideographic spaces and two plain ones: its ink stops after the eleven
    // characters before them. Line 2's seven characters are followed by eight blank ones, and
    // line 3 has fourteen characters.
    EXPECT_LT(rightmost[0], 172 + 11 * 20);
    EXPECT_GT(rightmost[0], 172 + 10 * 20);
    EXPECT_LT(rightmost[2], 172 + 7 * 20);
    EXPECT_GT(rightmost[2], 172 + 6 * 20);
    EXPECT_LT(rightmost[3], 172 + 14 * 20);
    EXPECT_GT(rightmost[3], 172 + 13 * 20);
}

} // namespace
